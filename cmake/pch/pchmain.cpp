// Its target builds the precompiled header the programs and test programs reuse.
int main() {
    return 0;
}
