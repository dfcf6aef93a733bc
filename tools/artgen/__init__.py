"""Hamster Laps art generator: every picture, atlas and look template of the game."""
