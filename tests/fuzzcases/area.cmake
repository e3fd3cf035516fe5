# Every seed of the fuzz corpora and every regression case the fuzzers
# found, through the same targets, under this build's sanitizers.
timask_test(fuzzcases timask_fuzz_targets)
