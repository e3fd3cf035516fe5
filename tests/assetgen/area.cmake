timask_test(assetgen PkgConfig::CAIRO)
if(TARGET test_assetgen AND TARGET timask_assets)
  # The test reads the generated files, so they must be built first.
  add_dependencies(test_assetgen timask_assets)
endif()
