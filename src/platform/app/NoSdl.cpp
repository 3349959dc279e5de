// Placeholder translation unit until the SDL front end exists.
