#include <navro.h>
int main() { return 0; }
