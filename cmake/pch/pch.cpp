// Compiles nothing of its own: its target builds the precompiled headers the libraries reuse.
