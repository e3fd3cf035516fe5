timask_test(platform timask_text)
