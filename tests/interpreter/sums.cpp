// Sums, products and conditions written over two lines, of variables kept
// in registers and of one that a reference is taken of, which g++ loads
// from memory where its operator stands.
#include <iostream>

void zwieksz(int &a)
{
    a++;
}

int main()
{
    int x = 2;
    int y = 3;
    int w = 4;
    zwieksz(w);
    int z = x
        + y;
    int v = w
        + x;
    if (x <
        w) {
        z = z *
            w;
    }
    while (z > 0 &&
           x < 100) {
        z -= w;
        x = x
            + 1;
    }
    std::cout << z << ' ' << v << ' ' << x << '\n';
    return 0;
}
