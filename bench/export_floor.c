/* The floor of an export: what any program that replaces a file whole and safely must do, and
 * nothing else. It reads SOURCE (an export made before) into memory, writes those bytes to a new
 * file beside TARGET, fdatasyncs it, renames it over TARGET and fsyncs the folder.
 *   export_floor SOURCE TARGET */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "replace_file.h"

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

    const int status = ReplaceFile(argv[2], bytes, size);
    free(bytes);
    return status;
}
