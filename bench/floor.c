/* The least a program can do to give the same output: the same four writes
 * to standard output and one read of standard input, with nothing else
 * between start and exit. The startup benchmark compares sortowanie with it. */
#include <unistd.h>

static const char banner[] = "===== SORTOWANIE B\xA4" "BELKOWE =====\n";
static const char unsorted[] = "Zawarto\x98\x86 tablicy nieposortowanej: 99 -23 34 2 121 98 \n";
static const char sorted[] = "Zawarto\x98\x86 tablicy posortowanej: -23 2 34 98 99 121 \n";
static const char prompt[] = "Naci\x98nij ENTER, aby zako\xE4" "czy\x86...\n";

int main(void)
{
    char c;

    if (write(1, banner, sizeof banner - 1) < 0 || write(1, unsorted, sizeof unsorted - 1) < 0 ||
        write(1, sorted, sizeof sorted - 1) < 0 || write(1, prompt, sizeof prompt - 1) < 0)
        return 1;
    return read(0, &c, 1) < 0;
}
