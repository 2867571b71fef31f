// Writes numbered frames to a store file until killed, printing each frame's number once its
// endFrame() has returned. Continues from the frame the file already holds.
#include <cstdio>

#include "platform/store/store.h"
#include "tests/platform/store/crash_frame.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s STORE_FILE\n", argv[0]);
        return 2;
    }
    auto store = kz::Store::openFile(argv[1]);
    for (int frame = store->getInt("frame") + 1;; ++frame) {
        kz::test::writeCrashFrame(*store, frame);
        store->endFrame();
        std::printf("%d\n", frame);
        std::fflush(stdout);
    }
}
