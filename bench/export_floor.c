/* The floor of an export: what any program that replaces a file whole and safely must do, and
 * nothing else. It reads SOURCE (an export made before) into memory, writes those bytes to a new
 * file beside TARGET, fdatasyncs it, renames it over TARGET and fsyncs the folder.
 *   export_floor SOURCE TARGET */
#include <fcntl.h>
#include <libgen.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static int fail(const char* what) {
    perror(what);
    return 1;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fputs("usage: export_floor SOURCE TARGET\n", stderr);
        return 2;
    }
    const int in = open(argv[1], O_RDONLY | O_CLOEXEC);
    struct stat info;
    if (in < 0 || fstat(in, &info) != 0) return fail(argv[1]);
    char* bytes = malloc((size_t)info.st_size + 1);
    if (bytes == NULL) return fail("malloc");
    size_t size = 0;
    for (ssize_t n; (n = read(in, bytes + size, (size_t)info.st_size - size)) > 0;) size += (size_t)n;
    close(in);

    char folderPath[4096], namePath[4096], temporary[8192];
    snprintf(folderPath, sizeof folderPath, "%s", argv[2]);
    snprintf(namePath, sizeof namePath, "%s", argv[2]);
    const char* folder = dirname(folderPath);
    snprintf(temporary, sizeof temporary, "%s/.%s.%d", folder, basename(namePath), (int)getpid());
    const int out = open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (out < 0) return fail(temporary);
    for (size_t written = 0; written < size;) {
        const ssize_t n = write(out, bytes + written, size - written);
        if (n < 0) return fail("write");
        written += (size_t)n;
    }
    if (fdatasync(out) != 0 || close(out) != 0) return fail("fdatasync");
    if (rename(temporary, argv[2]) != 0) return fail("rename");
    const int dir = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || fsync(dir) != 0) return fail(folder);
    close(dir);
    free(bytes);
    return 0;
}
