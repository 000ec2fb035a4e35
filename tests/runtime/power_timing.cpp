// Defines an empty program entry point that returns zero at once.
int main(){}
