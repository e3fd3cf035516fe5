# The web login tests run a real HTTPS server in-process (Debian builds
# cpp-httplib as a shared library with TLS switched on).
pkg_check_modules(TIMASK_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
timask_test(services timask_game timask_engine timask_store timask_net timask_text timask_settings PkgConfig::TIMASK_HTTPLIB OpenSSL::SSL OpenSSL::Crypto)
