// A layer over Dolna.cpp's that also calls a layer beside it, which it does not build on.
int dolna();
int obok();
int gorna() { return dolna() + obok(); }
