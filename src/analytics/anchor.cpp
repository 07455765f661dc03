// Keeps the library linkable before its first source exists; removed once it has sources.
