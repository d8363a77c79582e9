// The integer types as g++ has them on x86-64 Linux: sizes, wraparound of
// the unsigned ones, characters, bool, constants and the operators.
#include <cstdint>
#include <iostream>

// Pushes several integers past their limits and prints what is left; bajt goes through an int, or
// it would print as a character.
int main()
{
    const int ile = 4;
    unsigned int licznik = 0;
    licznik = licznik - 1;
    unsigned short krotka = 65535;
    krotka++;
    short mala = 32767;
    // The int sum 32768 wraps to -32768 in the short.
    mala = mala + 1;
    unsigned char bajt = 250;
    bajt += 10;
    char znak = 'A';
    znak = znak + 2;
    std::int8_t osiem = 'z';
    std::uint64_t duza = 18446744073709551615u;
    duza = duza + 2;
    long long dluga = 9000000000000000000;
    // Dividing first stays in range; doubling first would overflow long long.
    dluga = dluga / 3 * 2;
    long srednia = 2147483647;
    srednia = srednia + 1;
    bool prawda = ile > 3 && !(ile == 5);
    int bity = (ile << 3) | 5;
    // 37 ^ 15 gives 42, already even, so bity ends as 21.
    bity = bity ^ 0x0F;
    bity &= ~1;
    bity >>= 1;
    int reszta = -7 % ile;
    int iloraz = -7 / ile;
    int wartosc = bajt;
    bool wieksza = licznik > 5u;
    std::cout << licznik << ' ' << krotka << ' ' << mala << ' ' << wartosc << '\n';
    std::cout << znak << osiem << ' ' << duza << ' ' << dluga << ' ' << srednia << std::endl;
    std::cout << prawda << ' ' << bity << ' ' << reszta << ' ' << iloraz << ' ' << wieksza;
    std::cout << (ile > 2 ? ile : -ile) << '\n';
    return 0;
}
