// Owns the precompiled header that every test binary reuses (tests/CMakeLists.txt).
