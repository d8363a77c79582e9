// Calls in conditions and in expressions, a for whose header runs over
// three lines, else if, ?: of two texts, and using namespace std.
#include <iostream>
using namespace std;

int kwadrat(int x)
{
    return x * x;
}

bool parzysta(int n)
{
    return n % 2 == 0;
}

int main()
{
    int suma = 0;
    for (int i = 0;
         i < 4;
         i++) {
        if (parzysta(i))
            suma += kwadrat(i);
        else if (i == 3)
            suma -= 1;
        else
            suma = suma + kwadrat(i) + 1;
    }
    int a = kwadrat(3) + 1;
    a = kwadrat(a);
    char c = 'x';
    bool b = suma > 3 || a < 0;
    long long w = 1;
    for (int k = 0; k < 40; ++k) w *= 2;
    int n = 10;
    while (n --> 7) {
        suma++;
    }
    cout << suma << " " << a << c << b << " " << w << endl;
    cout << (suma > 2 ? "tak" : "nie") << '\n';
    return suma - 7;
}
