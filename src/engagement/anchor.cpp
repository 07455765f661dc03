// Keeps the library linkable before its first source exists.
