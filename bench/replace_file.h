/* What both export floors do with the bytes they made, and what any program that replaces a file
 * whole and safely must do: write them to a new file beside TARGET, fdatasync it, rename it over
 * TARGET and fsync the folder. 0, or 1 with a line on standard error. */
#ifndef TARVEX_BENCH_REPLACE_FILE_H
#define TARVEX_BENCH_REPLACE_FILE_H

#include <fcntl.h>
#include <libgen.h>
#include <stdio.h>
#include <unistd.h>

static int ReplaceFile(const char* target, const char* bytes, size_t size) {
    char folderPath[4096], namePath[4096], temporary[8192];
    snprintf(folderPath, sizeof folderPath, "%s", target);
    snprintf(namePath, sizeof namePath, "%s", target);
    const char* folder = dirname(folderPath);
    snprintf(temporary, sizeof temporary, "%s/.%s.%d", folder, basename(namePath), (int)getpid());
    const int out = open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (out < 0) {
        perror(temporary);
        return 1;
    }
    for (size_t written = 0; written < size;) {
        const ssize_t n = write(out, bytes + written, size - written);
        if (n < 0) {
            perror("write");
            return 1;
        }
        written += (size_t)n;
    }
    if (fdatasync(out) != 0 || close(out) != 0) {
        perror("fdatasync");
        return 1;
    }
    if (rename(temporary, target) != 0) {
        perror("rename");
        return 1;
    }
    const int dir = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || fsync(dir) != 0) {
        perror(folder);
        return 1;
    }
    close(dir);
    return 0;
}

#endif
