// The program's own functions: parameters by value, by reference and
// arrays, return, and the loops with break and continue.
#include <iostream>
#include <utility>

// Adds up the non-negative elements, doubles that sum through a reference and reverses the array
// in place, so main prints 24 24 7.
int suma(const int liczby[], int ile)
{
    int wynik = 0;
    for (int i = 0; i < ile; i++) {
        if (liczby[i] < 0) {
            continue;
        }
        wynik += liczby[i];
    }
    return wynik;
}

void podwoj(int &liczba)
{
    liczba = liczba * 2;
}

void odwroc(int t[], int n)
{
    int i = 0;
    int j = n - 1;
    // An odd length leaves the middle element alone, and n of 0 gives j = -1, so nothing is
    // swapped.
    while (i < j) {
        std::swap(t[i], t[j]);
        i++;
        j--;
    }
}

int silnia(int n)
{
    if (n <= 1)
        return 1;
    return n * silnia(n - 1);
}

int main()
{
    int tablica[5] = {3, -1, 4, -1, 5};
    int s = suma(tablica, 5);
    podwoj(s);
    odwroc(tablica, 5);
    int k = 0;
    do {
        k++;
        if (k == 3)
            break;
    } while (true);
    int kopia[3];
    for (int i = 0; i < 3; i++) {
        int nowa = tablica[i] + k;
        // kopia[2] is 4 + 3 = 7, as the reversal keeps the middle 4.
        kopia[i] = nowa;
    }
    std::cout << s << " " << silnia(4) << " " << kopia[2] << std::endl;
    return 0;
}
