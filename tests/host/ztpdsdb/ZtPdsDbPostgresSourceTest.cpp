#include "CollectRows.h"
#include "support/RunProgram.h"
#include "tools/ZtTestFiles.h"
#include "ztpdsdb/ZtPdsDbSource.h"
#include "ztpdsdb/ZtPdsDbUri.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace {

// The URI `uri` with its database replaced by `database`.
std::string WithDatabase(const std::string& uri, const std::string& database) {
    const std::size_t path = uri.find('/', uri.find("://") + 3);
    const std::size_t query = uri.find('?', path);
    return uri.substr(0, path) + "/" + database +
           (query == std::string::npos ? "" : uri.substr(query));
}

// A database of its own on the server that ZT_PG_URI names (as a superuser), dropped with
// the test. Without a server the tests skip, unless ZT_REQUIRE_POSTGRES says one is there.
class ZtPdsDbPostgres : public ::testing::Test {
protected:
    void SetUp() override {
        const char* admin = std::getenv("ZT_PG_URI");
        const bool required = std::getenv("ZT_REQUIRE_POSTGRES") != nullptr;
        const char* skip = "no PostgreSQL server: set ZT_PG_URI to a superuser's connection URI "
                           "(.ci/postgres_cluster.sh start DIR starts a server and prints one)";
        if (!admin) {
            if (required)
                FAIL() << skip;
            GTEST_SKIP() << skip;
        }
        admin_ = admin;
        PGconn* connection = PQconnectdb(admin);
        const bool up = PQstatus(connection) == CONNECTION_OK;
        const std::string why = PQerrorMessage(connection);
        PQfinish(connection);
        if (!up) {
            if (required)
                FAIL() << "ZT_PG_URI: " << why;
            GTEST_SKIP() << "the server of ZT_PG_URI can't be reached: " << why;
        }
        database_ = "zt_test_" + std::to_string(::getpid());
        Admin("DROP DATABASE IF EXISTS " + database_);
        Admin("CREATE DATABASE " + database_);
    }
    void TearDown() override {
        if (!database_.empty())
            Admin("DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)");
        if (!role_.empty())
            Admin("DROP ROLE IF EXISTS " + role_);
    }

    void Run(const std::string& uri, const std::string& sql) {
        PGconn* connection = PQconnectdb(uri.c_str());
        PQsetNoticeProcessor(
            connection, [](void*, const char*) {}, nullptr);
        PGresult* result = PQexec(connection, sql.c_str());
        EXPECT_TRUE(PQresultStatus(result) == PGRES_COMMAND_OK ||
                    PQresultStatus(result) == PGRES_TUPLES_OK)
            << sql << ": " << PQerrorMessage(connection);
        PQclear(result);
        PQfinish(connection);
    }
    void Admin(const std::string& sql) { Run(admin_, sql); }
    std::string Uri() const { return WithDatabase(admin_, database_); }

    std::string admin_;
    std::string database_;
    std::string role_;
};

TEST_F(ZtPdsDbPostgres, ReadsTheRowsOfATableOrView) {
    Run(Uri(),
        "CREATE TABLE pipes(mslink bigint, nps numeric, spec varchar(8), note text);"
        "INSERT INTO pipes VALUES (101, 6, 'A1', 'Prüfung fällig'), (70000, 2.5, 'B2', NULL);"
        "CREATE VIEW element_attributes AS "
        "SELECT 12::smallint AS entity, mslink AS occurrence, 'nps' AS name, "
        "nps::text AS value FROM pipes UNION ALL "
        "SELECT 12, mslink, 'note', note FROM pipes ORDER BY 2, 3;");
    std::string error;
    auto source = ZtPdsDbSource::Open(Uri(), {}, &error);
    ASSERT_TRUE(source) << error;
    EXPECT_EQ(source->GetName(), Uri());
    CollectRows collect;
    ASSERT_TRUE(source->ReadRows(collect, &error)) << error;
    const std::vector<CollectedRow> expected = {
        {12, 101, "note", "Prüfung fällig"}, {12, 101, "nps", "6"}, {12, 70000, "nps", "2.5"}};
    EXPECT_EQ(collect.rows, expected);
    EXPECT_EQ(source->GetRowsWithNull(), 1u);
}

// The sample's database loaded into the server: the review selects the same elements with
// the same attributes as from the SQLite file beside its control file.
TEST_F(ZtPdsDbPostgres, TheSampleSelectsAsFromItsSqliteFile) {
    Run(Uri(), ZtTestReadBytes(ZT_SOURCE_DIR "/examples/plant/plant.sql"));
    const std::string program = ZT_BIN_DIR "/pdsreview";
    const std::string plant = ZT_SOURCE_DIR "/examples/plant/";
    auto review = [&](std::vector<std::string> source) {
        std::vector<std::string> args = {"--json", "--quiet", "--elements"};
        args.insert(args.end(), source.begin(), source.end());
        args.insert(args.end(), {"open", plant + "plant.dri", "select"});
        const ProgramRun run = RunProgram(program, args);
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        return run.out;
    };
    std::string fromSqlite = review({});
    std::string fromServer = review({"--attributes", Uri()});
    // The same but for the source's name.
    for (auto [text, name] : {std::pair{&fromSqlite, plant + "plant.db"}, {&fromServer, Uri()}})
        for (std::size_t at; (at = text->find('"' + name + '"')) != std::string::npos;)
            text->replace(at, name.size() + 2, "SOURCE");
    EXPECT_EQ(fromServer, fromSqlite);
    EXPECT_NE(fromServer.find("\"name\": \"Large bore lines\",\n      \"count\": 4,"),
              std::string::npos);
    EXPECT_EQ(fromServer.find("\"attributes\": null"), std::string::npos);
}

TEST_F(ZtPdsDbPostgres, BadSourcesNameTheirProblem) {
    role_ = "zt_reviewer_" + std::to_string(::getpid());
    Admin("DROP ROLE IF EXISTS " + role_);
    Admin("CREATE ROLE " + role_ + " LOGIN PASSWORD 'right'");
    Run(Uri(), "CREATE SCHEMA typed; CREATE TABLE typed.element_attributes(entity integer, "
               "occurrence integer, name text, value numeric);"
               "GRANT CONNECT ON DATABASE " +
                   database_ + " TO " + role_);
    // The test's database as another user.
    auto as = [&](const std::string& who) {
        std::string uri = Uri();
        const std::size_t user = uri.find("user=");
        return user == std::string::npos
                   ? uri + (uri.find('?') == std::string::npos ? "?" : "&") + who
                   : uri.replace(user, uri.find('&', user) - user, who);
    };
    const std::pair<std::string, std::string> cases[] = {
        {Uri(), "the database has no table or view element_attributes"},
        {Uri() + "&options=-csearch_path%3Dtyped",
         "column value of element_attributes is of type numeric, not a text type"},
        {as("user=" + role_ + "&password=wrong"), "password authentication failed"},
        {as("user=" + role_), "the server asks for a password, and none was given"},
    };
    for (const auto& [uri, problem] : cases) {
        std::string error;
        EXPECT_FALSE(ZtPdsDbSource::Open(uri, {}, &error)) << uri;
        EXPECT_NE(error.find(problem), std::string::npos) << error;
        EXPECT_NE(error.find(ZtPdsDbSource::kExpectedSchema), std::string::npos) << error;
        EXPECT_EQ(error.find("wrong"), std::string::npos) << "the password shows: " << error;
    }
}

// A server that does not answer fails the open within the connect timeout; one that
// refuses fails it at once. Neither needs a PostgreSQL server.
TEST(ZtPdsDbPostgresSource, AnUnreachableServerFailsWithinTheTimeout) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string silent =
        "postgresql://reviewer:secret@127.0.0.1:" + std::to_string(ntohs(address.sin_port)) +
        "/plant";
    // Bound but not listening: connections are refused.
    std::string error;
    EXPECT_FALSE(ZtPdsDbSource::Open(silent, {}, &error));
    EXPECT_NE(error.find("attribute source postgresql://reviewer@127.0.0.1:"), std::string::npos)
        << error;
    EXPECT_NE(error.find("cannot connect: "), std::string::npos) << error;
    EXPECT_NE(error.find("refused"), std::string::npos) << error;

    // Listening, but never answering.
    ASSERT_EQ(::listen(listener, 4), 0);
    ZtPdsDbOptions options;
    options.connectTimeoutSeconds = 2;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(ZtPdsDbSource::Open(silent, options, &error));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_NE(error.find("timeout"), std::string::npos) << error;
    EXPECT_LT(waited, std::chrono::seconds(10));
    EXPECT_EQ(error.find("secret"), std::string::npos) << error;
    ::close(listener);
}

TEST(ZtPdsDbUri, ShowsNoPassword) {
    const std::pair<const char*, const char*> cases[] = {
        {"postgresql://u:pw@db.example.org:5433/plant?sslmode=require&password=pw2",
         "postgresql://u@db.example.org:5433/plant?sslmode=require"},
        {"postgres://u@h/plant?password=x", "postgres://u@h/plant"},
        {"postgresql://h", "postgresql://h"},
        {"postgresql://u:p@h", "postgresql://u@h"},
        {"postgresql:///plant?host=/run/pg&user=u&password=x&port=1",
         "postgresql:///plant?host=/run/pg&user=u&port=1"},
    };
    for (const auto& [uri, shown] : cases)
        EXPECT_EQ(ZtPdsDbUriWithoutPassword(uri), shown) << uri;
    EXPECT_TRUE(ZtPdsDbIsPostgresUri("postgres://h"));
    EXPECT_FALSE(ZtPdsDbIsPostgresUri("plant.db"));
    EXPECT_FALSE(ZtPdsDbIsPostgresUri("postgresql:plant"));
}

} // namespace
