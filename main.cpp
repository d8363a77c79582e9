#include <cstdint>
#include <iostream>
#include <utility>

int main()
{
    bool czyKolejnyPrzebieg = true;
    std::int32_t tablica[6] = {99, -23, 34, 2, 121, 98};

    // The text is written as code page 852 bytes, which a Polish Windows
    // console shows as Polish letters: \xA4 is Ą, \x98 is ś, \x86 is ć and
    // \xE4 is ń. A hex escape swallows every hex digit after it, so a string
    // is split where a letter such as B or c follows one.
    std::cout << "===== SORTOWANIE B\xA4"
                 "BELKOWE ====="
              << std::endl;

    std::cout << "Zawarto\x98\x86 tablicy nieposortowanej: ";
    for (std::int32_t licznik = 0; licznik <= 5; licznik++) {
        std::cout << tablica[licznik] << " ";
    }
    std::cout << std::endl;

    // Every pass walks all five neighbour pairs; a pass with no exchange
    // means the array is sorted.
    while (czyKolejnyPrzebieg) {
        czyKolejnyPrzebieg = false;
        for (std::int32_t licznik = 0; licznik <= 4; licznik++) {
            if (tablica[licznik] > tablica[licznik + 1]) {
                std::swap(tablica[licznik], tablica[licznik + 1]);
                czyKolejnyPrzebieg = true;
            }
        }
    }

    std::cout << "Zawarto\x98\x86 tablicy posortowanej: ";
    for (std::int32_t licznik = 0; licznik <= 5; licznik++) {
        std::cout << tablica[licznik] << " ";
    }
    std::cout << std::endl;

    std::cout << "Naci\x98nij ENTER, aby zako\xE4"
                 "czy\x86..."
              << std::endl;

    std::cin.get();

    // A failed write leaves the stream failed for good, so one look at the
    // end tells whether all four lines reached their destination.
    return std::cout ? 0 : 1;
}
