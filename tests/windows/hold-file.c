/* Another program holding a file, for check-windows (built there with
 * MinGW, run under Wine):
 *
 *   hold-file lock FILE MS [TARGET TEXT]
 *       locks FILE whole with LockFileEx, as a copy of the game saving its
 *       best does; after MS milliseconds writes TEXT into TARGET (another
 *       game's best stored under the lock), then lets go.
 *   hold-file open FILE MS
 *       keeps FILE open for MS milliseconds without sharing it.
 *
 * Prints "held" on standard output once it holds the file. Exit status 0
 * when it held it. */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv)
{
    if (argc != 4 && !(argc == 6 && strcmp(argv[1], "lock") == 0)) {
        fprintf(stderr, "usage: hold-file lock|open FILE MS [TARGET TEXT]\n");
        return 2;
    }
    const int lock = strcmp(argv[1], "lock") == 0;
    HANDLE file = lock ? CreateFileA(argv[2], GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL, OPEN_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, NULL)
                       : CreateFileA(argv[2], GENERIC_READ | GENERIC_WRITE, 0, NULL, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) {
        fprintf(stderr, "hold-file: cannot open %s: error %lu\n", argv[2], GetLastError());
        return 1;
    }
    OVERLAPPED at;
    memset(&at, 0, sizeof at);
    if (lock && !LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at)) {
        fprintf(stderr, "hold-file: cannot lock %s: error %lu\n", argv[2], GetLastError());
        return 1;
    }
    printf("held\n");
    fflush(stdout);
    Sleep((DWORD)atoi(argv[3]));
    if (argc == 6) {
        HANDLE target = CreateFileA(argv[4], GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
        DWORD written = 0;
        if (target == INVALID_HANDLE_VALUE ||
            !WriteFile(target, argv[5], (DWORD)strlen(argv[5]), &written, NULL)) {
            fprintf(stderr, "hold-file: cannot write %s: error %lu\n", argv[4], GetLastError());
            return 1;
        }
        CloseHandle(target);
    }
    if (lock)
        UnlockFileEx(file, 0, 1, 0, &at);
    CloseHandle(file);
    return 0;
}
