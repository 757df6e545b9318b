/* The least an export that reads the record through SQLite can do: what bench/export_floor.c does,
 * after opening the store read-only with the same SQLite tarvex-cli links and stepping through
 * every draw into CSV lines. No check of the file, the schema or the draws, and one fixed date
 * text of a usual length in place of each draw's date. It tells how much of an export's time
 * over its floor is the reading alone.
 *   export_read_floor STORE TARGET */
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>

#include "replace_file.h"

static int fail(const char* what) {
    fprintf(stderr, "export_read_floor: %s\n", what);
    return 1;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fputs("usage: export_read_floor STORE TARGET\n", stderr);
        return 2;
    }
    sqlite3* db = NULL;
    sqlite3_stmt* rows = NULL;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, NULL) !=
            SQLITE_OK ||
        sqlite3_prepare_v2(db,
                           "SELECT draw_index, card1, card2, card3, card4, card5 FROM draws "
                           "ORDER BY draw_index",
                           -1, &rows, NULL) != SQLITE_OK) {
        return fail(sqlite3_errmsg(db));
    }
    size_t capacity = 4096, size = 0;
    char* bytes = malloc(capacity);
    if (bytes == NULL) return fail("out of memory");
    size += (size_t)sprintf(bytes, "index,date,card1,card2,card3,card4,card5\r\n");
    int step;
    while ((step = sqlite3_step(rows)) == SQLITE_ROW) {
        if (capacity - size < 128) {
            capacity *= 2;
            bytes = realloc(bytes, capacity);
            if (bytes == NULL) return fail("out of memory");
        }
        size += (size_t)sprintf(bytes + size, "%lld,\"Tuesday February 26, 1997\",%d,%d,%d,%d,%d\r\n",
                                (long long)sqlite3_column_int64(rows, 0),
                                sqlite3_column_int(rows, 1), sqlite3_column_int(rows, 2),
                                sqlite3_column_int(rows, 3), sqlite3_column_int(rows, 4),
                                sqlite3_column_int(rows, 5));
    }
    if (step != SQLITE_DONE) return fail(sqlite3_errmsg(db));
    sqlite3_finalize(rows);
    sqlite3_close(db);

    const int status = ReplaceFile(argv[2], bytes, size);
    free(bytes);
    return status;
}
