// Chains of << over several lines, with texts, numbers, characters and
// sums among them, where g++ puts each call and each load on the line of
// another part of the chain; then a read at the input's end, which leaves
// the variable as it was.
#include <iostream>

int main()
{
    int s = 1;
    int t = 2;
    std::cout << "S" << s
              << "x";
    std::cout << s
              << "x";
    std::cout << "S"
              << s
              << "x";
    std::cout << "S" << s << "T"
              << "x";
    std::cout << "S" << s
              << s;
    std::cout << s << t
              << '\n';
    std::cout << s + t << "a"
              << t << std::endl;
    std::cout << s
              << t
              << s;
    std::cin >> s
        >> t;
    std::cout << s << t << std::endl;
    return 0;
}
