timask_test(game timask_game timask_text)
