/*
 * Passes app::Main's result through SaveBeforeExit to become the exit code.
 */
#include "app/cli.h"
#include "app/save_notice.h"

int main(int argc, char** argv) { return app::SaveBeforeExit(app::Main(argc, argv)); }
