# The web request tests run a real HTTPS server in-process (Debian builds
# cpp-httplib as a shared library with TLS, zlib and brotli switched on).
pkg_check_modules(TIMASK_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
timask_test(platform timask_text timask_crypto timask_serial timask_store timask_net timask_engine PkgConfig::TIMASK_HTTPLIB OpenSSL::SSL OpenSSL::Crypto SQLite::SQLite3)
