// Entry point of the monitor; start-up and the main loop come with the application shell.
int main() { return 0; }
