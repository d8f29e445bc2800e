#include <gtest/gtest.h>

#include <filesystem>

#include "TestServer.h"
#include "store/sqlite/Sqlite.h"
#include "store/sqlite/SqliteFrameVfs.h"

namespace zubrel::server::testing {
namespace {

std::int64_t single(sqlite::Connection& db, const std::string& sql) {
    auto select = db.prepare(sql);
    return select.step() ? select.integer(0) : -1;
}

// The writer's frames go out a commit at a time. Every commit must be whole in the file when
// SQLite shows it: to a reader beside the writer at once, and in a copy of the database and
// its WAL taken while the writer still runs (as after a crash: the copy is recovered from
// the WAL, whose checksums must hold). Commits of a few pages and of hundreds (more than one
// write takes); with a tiny page cache, transactions also write pages before their commit
// and rewrite some of them (SQLite then rewrites the frames' checksums).
TEST(SqliteFrameVfs, EveryCommitIsWholeForReadersAndAfterACrash) {
    for (const char* cache : {"PRAGMA cache_size=4", "PRAGMA cache_size=-2000"}) {
        SCOPED_TRACE(cache);
        TempFolder folder;
        const std::string path = (folder.path() / "frames.db").string();
        sqlite::FrameVfs vfs;
        sqlite::Connection writer(path, vfs.name());
        writer.execute(std::string(cache) + "; PRAGMA wal_autocheckpoint=0");
        writer.execute("CREATE TABLE t (id INTEGER PRIMARY KEY, round INTEGER, v BLOB)");
        writer.execute("CREATE INDEX t_by_round ON t (round, v)");
        sqlite::Connection reader(path);

        std::int64_t rows = 0;
        for (int round = 1; round <= 12; ++round) {
            const int count = round % 3 == 0 ? 3000 : round;
            {
                sqlite::Transaction transaction(writer);
                writer
                    .prepare(
                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                        "?1) INSERT INTO t (round, v) SELECT ?2, randomblob(200) FROM n")
                    .bind(1, count)
                    .bind(2, round)
                    .run();
                writer.prepare("UPDATE t SET v = randomblob(210) WHERE round = ?1 AND id % 7 = 0")
                    .bind(1, round)
                    .run();
                transaction.commit();
            }
            rows += count;
            ASSERT_EQ(single(reader, "SELECT count(*) FROM t"), rows) << "round " << round;
            ASSERT_EQ(
                single(reader, "SELECT count(*) FROM t WHERE round = " + std::to_string(round)),
                count);
        }

        const std::string copy = (folder.path() / "copy.db").string();
        std::filesystem::copy_file(path, copy);
        std::filesystem::copy_file(path + "-wal", copy + "-wal");
        sqlite::Connection recovered(copy);
        EXPECT_EQ(single(recovered, "SELECT count(*) FROM t"), rows);
        auto check = recovered.prepare("PRAGMA integrity_check");
        ASSERT_TRUE(check.step());
        EXPECT_EQ(check.text(0), "ok");
    }
}

}  // namespace
}  // namespace zubrel::server::testing
