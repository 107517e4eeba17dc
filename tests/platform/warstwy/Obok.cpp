// A layer beside Gorna.cpp's, also over Dolna.cpp's.
int dolna();
int obok() { return dolna() + 2; }
