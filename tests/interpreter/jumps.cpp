// continue and break on lines of their own, an array passed down a
// recursion, a = b = 3, and the operators !, %, << and ~ in one sum.
#include <iostream>

int policz(int t[], int n, int prog)
{
    int ile = 0;
    for (int i = 0; i < n; i++) {
        if (t[i] < prog)
            continue;
        if (t[i] > 100)
            break;
        ile++;
        t[i]++;
    }
    return ile;
}

int suma(const int t[], int n)
{
    if (n == 0)
        return 0;
    return t[n - 1] + suma(t, n - 1);
}

int main()
{
    int t[6] = {5, 50, 7, 70, 200, 9};
    int a, b;
    a = b = 3;
    bool flaga = !(a == b);
    int ile = policz(t, 6, 10);
    int s = suma(t, 6);
    while (ile > 0 && !flaga) {
        ile--;
        t[ile] = -t[ile];
    }
    int x = t[1] % 7 + (a << 2) - ~b;
    std::cout << ile << ' ' << x << ' ' << flaga << ' ' << t[0] << s << std::endl;
    return x > 0 ? 0 : 2;
}
