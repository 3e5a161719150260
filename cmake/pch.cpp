// Owns the precompiled header that every Grendivar target reuses.
