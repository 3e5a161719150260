// Links one game layer on its own (see cmake/Layers.cmake).
int main() { return 0; }
