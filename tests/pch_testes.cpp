// Holds the precompiled Qt headers every test executable reuses (see tests/CMakeLists.txt).
