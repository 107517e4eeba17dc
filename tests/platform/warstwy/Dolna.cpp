// A lower layer that calls into the layer above it: what the layering check must refuse.
int gorna();
int dolna() { return 1; }
int dolnaWolaGorna() { return gorna(); }
