/*
 * Exercises an in-memory table through its dataset interface: moving the cursor, editing and
 * posting, locating, filtering, bookmarks, calculated fields and cached updates. A shared fixture
 * fills four small rows, and a second fixture built on it adds event counters and a recording
 * link, so that a read that moves or posts can be noticed. Many tests are tables of cases or steps
 * run in a loop; where they are steps, each starts from the rows and cursor the one before left,
 * so their order matters. The last tests build their own tables to cover many rows and values of
 * mixed lengths.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/db/DataSource.h"
#include "platform/db/MemoryTable.h"

namespace {

// Four rows whose VALOR is ten times CODIGO, so a test can tell from either column which row it is
// on. The names mix upper and lower case, and "bruno" and "BRUNA" share a prefix, which the locate
// and filter cases rely on; changing a row changes the expected counts below.
class MemoryTableTest : public ::testing::Test {
protected:
    // The table is left on the last row appended, not the first, so tests that need a known
    // starting row call First() themselves.
    void SetUp() override {
        t_.SetName("RxTitulos");
        t_.AddFieldDef("CODIGO", db::FieldType::Integer);
        // No size is given, so the field holds 20 characters; FieldEventsAndStringSize depends on
        // that cut.
        t_.AddFieldDef("NOME", db::FieldType::String);
        t_.AddFieldDef("VALOR", db::FieldType::Float);
        t_.Open();
        for (auto& [c, n, v] : std::vector<std::tuple<int, const char*, double>>{
                 {1, "Ana", 10}, {2, "bruno", 20}, {3, "Carla", 30}, {4, "BRUNA", 40}})
            t_.AppendRecord({c, n, v});
    }
    db::MemoryTable t_;
};

TEST_F(MemoryTableTest, NavigationFlags) {
    t_.First();
    EXPECT_TRUE(t_.Bof());
    EXPECT_FALSE(t_.Eof());
    int seen = 0;
    // The Next() that finds no further row sets Eof and leaves the cursor on row 4. The loop
    // therefore counts four rows and RecNo stays 4, not 5.
    while (!t_.Eof()) {
        ++seen;
        t_.Next();
    }
    EXPECT_EQ(seen, 4);
    EXPECT_EQ(t_.RecNo(), 4);
    // Eof is a flag, not a place after the last row, so one step back from it is row 3.
    t_.Prior();
    EXPECT_EQ(t_.FieldByName("CODIGO")->AsInteger(), 3);
    t_.Last();
    // Last() raises Eof at once, without a further Next().
    EXPECT_TRUE(t_.Eof());
    EXPECT_EQ(t_.RecordCount(), 4);
}

// The steps share one table and run in order. A row being inserted is not counted until it is
// posted, which is why "insert" still expects 4 rows while the state is Insert.
TEST_F(MemoryTableTest, StateMachine) {
    struct Step {
        const char* what;
        std::function<void(db::DataSet&)> act;
        db::DataSetState state;
        int count;
    } steps[] = {
        {"edit", [](db::DataSet& d) { d.Edit(); }, db::DataSetState::Edit, 4},
        {"cancel", [](db::DataSet& d) { d.Cancel(); }, db::DataSetState::Browse, 4},
        {"insert", [](db::DataSet& d) { d.Insert(); }, db::DataSetState::Insert, 4},
        {"navigate away without changes drops the row", [](db::DataSet& d) { d.First(); }, db::DataSetState::Browse, 4},
        {"append and post",
         [](db::DataSet& d) {
             // Append, one field set and Post: the fifth row counts from here on, and the cursor
             // stays on it for the next step to edit.
             d.Append();
             d.FieldByName("CODIGO")->SetAsInteger(5);
             d.Post();
         },
         db::DataSetState::Browse, 5},
        {"edit and navigate posts",
         [](db::DataSet& d) {
             // Moving away posts a row that was changed, whereas the untouched insert two steps
             // earlier was dropped by the same First().
             d.Edit();
             d.FieldByName("NOME")->SetAsString("Eva");
             d.First();
         },
         db::DataSetState::Browse, 5},
        {"delete in insert cancels",
         [](db::DataSet& d) {
             // Delete on a row not yet posted abandons that row and removes no stored one, so the
             // count stays at 5. The plain delete that follows does take a row away.
             d.Insert();
             d.Delete();
         },
         db::DataSetState::Browse, 5},
        {"delete", [](db::DataSet& d) { d.Delete(); }, db::DataSetState::Browse, 4},
    };
    for (auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.act(t_);
        EXPECT_EQ(t_.State(), s.state);
        EXPECT_EQ(t_.RecordCount(), s.count);
    }
    // Finds the name written in the step that never called Post itself, proof that moving away
    // stored it.
    EXPECT_TRUE(t_.Locate("NOME", db::Value("Eva")));
    EXPECT_THROW(t_.FieldByName("NOME")->SetAsString("x"), db::EDatabaseError);  // not editing
}

// Two keys a unit apart past 2^53 are one double: located as doubles the first one won.
TEST(LocateKeys, WholeKeysPastADoubleStayApart) {
    db::MemoryTable t;
    t.AddFieldDef("CHAVE", db::FieldType::Integer);
    t.Open();
    // a is 2^53 and b is 2^53 + 1, which a double rounds back to 2^53. A comparison through
    // doubles would stop at a when asked for b.
    const std::int64_t a = 9007199254740992, b = 9007199254740993;
    t.AppendRecord({db::Value(a)});
    t.AppendRecord({db::Value(b)});
    // The same key as an integer and as text: the text too must be read as a whole number, without
    // passing through a double.
    for (const db::Value& procurado : {db::Value(b), db::Value(std::string("9007199254740993"))}) {
        // Starts on a, so that ending on b shows the search went past the near twin.
        t.First();
        ASSERT_TRUE(t.Locate("CHAVE", procurado));
        EXPECT_EQ(t.FieldByName("CHAVE")->AsInteger(), b);
    }
    t.First();
    EXPECT_TRUE(t.Locate("CHAVE", db::Value(9007199254740992.0))) << "a double still finds its key";
    EXPECT_EQ(t.FieldByName("CHAVE")->AsInteger(), a);
}

// Several fields are separated by semicolons and take their values in the same order. Text "2"
// matches the integer 2, and "brun" without regard to case fits both rows 2 and 4, of which the
// first wins.
TEST_F(MemoryTableTest, LocateOptions) {
    struct Case {
        const char* fields;
        std::vector<db::Value> values;
        db::LocateOptions options;
        bool found;
        // Read only when a match is expected; a miss is checked against the starting row instead.
        int codigo;
    } cases[] = {
        {"NOME", {"Carla"}, 0, true, 3},
        {"NOME", {"carla"}, 0, false, 0},
        {"NOME", {"carla"}, db::loCaseInsensitive, true, 3},
        {"NOME", {"brun"}, db::loCaseInsensitive | db::loPartialKey, true, 2},
        {"NOME;VALOR", {"BRUNA", 40}, 0, true, 4},
        {"CODIGO", {"2"}, 0, true, 2},
        {"CODIGO", {99}, 0, false, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.fields) + " " + std::to_string(c.options));
        t_.First();
        t_.Next();  // on CODIGO 2: a miss leaves it there
        EXPECT_EQ(t_.Locate(c.fields, c.values, c.options), c.found);
        EXPECT_EQ(t_.FieldByName("CODIGO")->AsInteger(), c.found ? c.codigo : 2);
    }
}

// The counts follow from the fixture. A leading AND is tolerated, and 'B*' is a prefix match that
// minds case, so it takes BRUNA and not bruno. The bracketed case picks rows 1 and 3, then NOT
// VALOR > 20 drops row 3 with its 30. An empty text lets the four rows through.
TEST_F(MemoryTableTest, FilterTextAndEvent) {
    struct Case {
        const char* filter;
        int count;
    } cases[] = {
        {"VALOR >= 20", 3},  {" AND CODIGO = 1 ", 1},
        {"NOME = 'B*'", 1},  {"(CODIGO = 1 OR CODIGO = 3) AND NOT VALOR > 20", 1},
        {"NOME IS NULL", 0}, {"", 4},
    };
    // Filtering is on before a text is set, so every SetFilter in the loop must take effect at
    // once.
    t_.SetFiltered(true);
    for (auto& c : cases) {
        SCOPED_TRACE(c.filter);
        t_.SetFilter(c.filter);
        EXPECT_EQ(t_.RecordCount(), c.count);
    }
    // The last text set was empty, so the handler alone decides here: CODIGO 2 and 4 remain.
    t_.OnFilterRecord = [](db::DataSet* ds, bool& accept) { accept = ds->FieldByName("CODIGO")->AsInteger() % 2 == 0; };
    // Off and on again, so that the rows are judged anew with the handler in place.
    t_.SetFiltered(false);
    t_.SetFiltered(true);
    EXPECT_EQ(t_.RecordCount(), 2);
    // A malformed text is refused by SetFilter itself, not later when rows are matched.
    EXPECT_THROW(t_.SetFilter("CODIGO = = 1"), db::EDatabaseError);
}

// A filter text that cannot be read is a database error naming the position; a long
// one is read and matched without a recursion as deep as the text.
TEST_F(MemoryTableTest, FilterTextsThatCannotBeRead) {
    struct Case {
        std::string filter;
        // Null means the text must be accepted and match no row; otherwise the error message has
        // to contain this. Positions count from 1: in "CODIGO = 1.2.3" the number starts at 10.
        // The run of 300 brackets is refused at the 201st, so 200 levels of nesting are the limit,
        // and a 1 with 400 zeros is beyond what a double can hold.
        const char* position;
    } cases[] = {
        {"CODIGO = 99999999999999999999999", nullptr},  // read as a double: no row matches
        {"VALOR = 1" + std::string(400, '0') + ".5", "position 9"},
        {"CODIGO = 1.2.3", "position 10"},
        {std::string(300, '(') + "CODIGO = 1" + std::string(300, ')'), "position 201"},
        {"CODIGO = -", "position 10"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.filter.substr(0, 60));
        try {
            // Both calls are inside the try, so the case holds whichever of them reports the
            // error.
            t_.SetFilter(c.filter);
            t_.SetFiltered(true);
            // Reached when nothing was thrown, so a case that names a position fails here.
            EXPECT_EQ(c.position, nullptr);
            EXPECT_EQ(t_.RecordCount(), 0);
        } catch (const db::EDatabaseError& e) {
            ASSERT_NE(c.position, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.position), std::string::npos) << e.what();
        }
        // Runs after a refusal too, so the next case starts with no filter and no leftover text.
        t_.SetFiltered(false);
        t_.SetFilter("");
    }
    // 100001 terms joined by AND. Ana is the one row with CODIGO 1 and her VALOR of 10 is above 0,
    // so one row is left.
    std::string chain = "CODIGO = 1";
    for (int i = 0; i < 100000; ++i) chain += " AND VALOR > 0";
    std::string nots = std::string(150 * 4, ' ');
    // Fills the blanks in four-character slots, giving "NOT " 150 times in a row; the negations
    // cancel in pairs.
    for (int i = 0; i < 150; ++i) nots.replace(i * 4, 4, "NOT ");
    t_.SetFilter(chain);
    t_.SetFiltered(true);
    EXPECT_EQ(t_.RecordCount(), 1);
    t_.SetFilter(nots + "CODIGO = 1");  // an even number of NOTs
    EXPECT_EQ(t_.RecordCount(), 1);
}

TEST_F(MemoryTableTest, BookmarksSurviveInsertsAndDeletes) {
    t_.Locate("CODIGO", db::Value(3));
    // Taken on CODIGO 3 and used after rows before it were deleted and inserted: a bookmark names
    // the row, and stays valid until that row itself is deleted.
    db::Bookmark b = t_.GetBookmark();
    t_.First();
    t_.Delete();
    t_.Insert();
    t_.FieldByName("CODIGO")->SetAsInteger(7);
    t_.Post();
    ASSERT_TRUE(t_.BookmarkValid(b));
    t_.GotoBookmark(b);
    EXPECT_EQ(t_.FieldByName("CODIGO")->AsInteger(), 3);
    t_.Delete();
    EXPECT_FALSE(t_.BookmarkValid(b));
}

TEST_F(MemoryTableTest, FieldEventsAndStringSize) {
    db::Field* nome = t_.FieldByName("NOME");
    std::vector<std::string> log;
    // The handler already sees the new value through the field. Throwing puts the old value back,
    // so "Ana" is read again afterwards, and the change event is not raised.
    nome->OnValidate = [&](db::Field* f) {
        if (f->AsString() == "proibido") throw db::EDatabaseError("nome proibido");
        log.push_back("validate " + f->AsString());
    };
    nome->OnChange = [&](db::Field* f) { log.push_back("change " + f->AsString()); };
    t_.First();
    t_.Edit();
    EXPECT_THROW(nome->SetAsString("proibido"), db::EDatabaseError);
    EXPECT_EQ(nome->AsString(), "Ana");
    // The text is cut to 20 characters before validation, so both handlers log the cut form and
    // not what was passed in. The refused value left no entry, since the throw comes before the
    // push_back.
    nome->SetAsString("um nome bem mais comprido que vinte");
    EXPECT_EQ(nome->AsString(), "um nome bem mais com");
    EXPECT_EQ(log, (std::vector<std::string>{"validate um nome bem mais com", "change um nome bem mais com"}));
    // DisplayText() calls this with display true, hence the angle brackets; AsString() inside
    // gives the plain value and does not come back here.
    nome->OnGetText = [](db::Field* f, std::string& text, bool display) {
        text = display ? "<" + f->AsString() + ">" : f->AsString();
    };
    EXPECT_EQ(nome->DisplayText(), "<um nome bem mais com>");
}

TEST_F(MemoryTableTest, CalculatedFieldsAndCachedUpdates) {
    db::MemoryTable m;
    m.AddFieldDef("QTD", db::FieldType::Float);
    m.AddFieldDef("PRECO", db::FieldType::Float);
    m.FieldDefs().AddCalculated("TOTAL", db::FieldType::Float);
    // TOTAL follows its inputs: 2 * 3.5 = 7 on append, then 14 as soon as QTD becomes 4, before
    // Post.
    m.OnCalcFields = [](db::DataSet* ds) {
        ds->FieldByName("TOTAL")->SetAsFloat(ds->FieldByName("QTD")->AsFloat() * ds->FieldByName("PRECO")->AsFloat());
    };
    m.SetCachedUpdates(true);
    m.Open();
    m.AppendRecord({2.0, 3.5});
    EXPECT_DOUBLE_EQ(m.FieldByName("TOTAL")->AsFloat(), 7.0);
    // Makes the appended row the accepted state. Without it the later edit would belong to a row
    // still pending as inserted, and CancelUpdates would have no earlier QTD of 2 to return to.
    m.CommitUpdates();
    m.Edit();
    m.FieldByName("QTD")->SetAsFloat(4);
    EXPECT_DOUBLE_EQ(m.FieldByName("TOTAL")->AsFloat(), 14.0);
    m.Post();
    EXPECT_EQ(m.UpdateStatus(), db::UpdateStatus::Modified);
    m.CancelUpdates();
    EXPECT_DOUBLE_EQ(m.FieldByName("QTD")->AsFloat(), 2.0);
    EXPECT_DOUBLE_EQ(m.FieldByName("TOTAL")->AsFloat(), 7.0);
}

// Writes down what a link is told, in order, so a test can compare the whole sequence. A null
// field means the record as a whole changed, otherwise a single field did.
struct Recorder : db::DataLink {
    std::vector<std::string> events;
    void ActiveChanged() override { events.push_back("active"); }
    void RecordChanged(db::Field* f) override { events.push_back(f ? "field " + f->FieldName() : "record"); }
    void EditingChanged() override { events.push_back("editing"); }
};

TEST_F(MemoryTableTest, DataSourceFollowsAndControlsCanBeDetached) {
    db::DataSource ds(&t_);
    Recorder link;
    link.SetDataSource(&ds);
    int states = 0;
    ds.OnStateChange = [&](db::DataSource*) { ++states; };
    // Attaching already reported "active"; dropped so that the comparison starts at the edit.
    link.events.clear();
    EXPECT_TRUE(link.Edit());  // auto-edit
    t_.FieldByName("NOME")->SetAsString("Zed");
    t_.Post();
    // Edit, the write, and then two entries from Post: leaving edit state comes before the record
    // change. The state handler runs twice, into Edit and back to Browse.
    EXPECT_EQ(link.events, (std::vector<std::string>{"editing", "field NOME", "editing", "record"}));
    EXPECT_EQ(states, 2);

    link.events.clear();
    // Disabling is counted. The first EnableControls() leaves one level standing and stays silent;
    // the second releases a single "record" for both moves.
    t_.DisableControls();
    t_.DisableControls();
    t_.First();
    t_.Next();
    t_.EnableControls();
    EXPECT_TRUE(link.events.empty());
    t_.EnableControls();
    EXPECT_EQ(link.events, (std::vector<std::string>{"record"}));
    ds.SetAutoEdit(false);
    EXPECT_FALSE(link.Edit());
}

// A link that detaches others while being told of a change: those it detached hear nothing
// more of it, those left and those added meanwhile as before.
TEST_F(MemoryTableTest, LinksDetachedDuringANotificationHearNoMore) {
    db::DataSource ds(&t_);
    Recorder a, b, c, novo;
    // Records first, then detaches its targets and attaches a new link from inside the
    // notification. Targets and newcomer are cleared afterwards, so this happens once and later
    // notifications are plain.
    struct Desliga : Recorder {
        std::vector<db::DataLink*> alvos;
        db::DataLink* acrescenta = nullptr;
        db::DataSource* fonte = nullptr;
        void RecordChanged(db::Field* f) override {
            Recorder::RecordChanged(f);
            for (db::DataLink* l : alvos) l->SetDataSource(nullptr);
            alvos.clear();
            if (acrescenta) acrescenta->SetDataSource(fonte);
            acrescenta = nullptr;
        }
    } desliga;
    // The order of attaching matters: a is told before the detaching, b and c after it. b must
    // then be skipped, and c must not be lost when b leaves the list.
    a.SetDataSource(&ds);
    desliga.SetDataSource(&ds);
    b.SetDataSource(&ds);
    c.SetDataSource(&ds);
    // Moves before the targets are set, so this notification detaches nothing.
    t_.First();
    desliga.alvos = {&b};
    desliga.acrescenta = &novo;
    desliga.fonte = &ds;
    for (Recorder* r : {&a, &b, &c, &novo, static_cast<Recorder*>(&desliga)}) r->events.clear();
    t_.Next();
    EXPECT_EQ(a.events, std::vector<std::string>{"record"});
    EXPECT_EQ(desliga.events, std::vector<std::string>{"record"});
    // Its own detaching only.
    EXPECT_EQ(b.events, std::vector<std::string>{"active"});
    EXPECT_EQ(c.events, std::vector<std::string>{"record"});
    // A link added during the notification hears from the next one on.
    EXPECT_EQ(novo.events, std::vector<std::string>{"active"});
    t_.Next();
    EXPECT_EQ(novo.events, (std::vector<std::string>{"active", "record"}));
    EXPECT_EQ(b.events, std::vector<std::string>{"active"});
}

// Reading rows without moving: what grids draw from. Counts every event a window
// hangs on the dataset, so a read that scrolls or posts shows up.
class RecordReadTest : public MemoryTableTest {
protected:
    // The cursor goes to row 1 before the handlers are hung, and the link's log is emptied after
    // attaching, so both records start empty.
    void SetUp() override {
        MemoryTableTest::SetUp();
        t_.First();
        t_.BeforeScroll = [this](db::DataSet*) { ++events_; };
        t_.AfterScroll = [this](db::DataSet*) { ++events_; };
        t_.BeforePost = [this](db::DataSet*) { ++events_; };
        t_.AfterPost = [this](db::DataSet*) { ++events_; };
        t_.BeforeCancel = [this](db::DataSet*) { ++events_; };
        link_.SetDataSource(&source_);
        link_.events.clear();
    }
    int Codigo(int index) { return static_cast<int>(t_.RecordValue(index, 0).Integer()); }
    int events_ = 0;
    // The table lives in the base class and so exists before this takes its address. The link is
    // declared after the source and is destroyed before it.
    db::DataSource source_{&t_};
    Recorder link_;
};

TEST_F(RecordReadTest, FieldsReadTheRowWithoutMoving) {
    db::Field* nome = t_.FieldByName("NOME");
    db::Field* valor = t_.FieldByName("VALOR");
    valor->SetDisplayFormat("#,##0.00");
    // An OnGetText handler reads other fields of the row being drawn, as windows do.
    nome->OnGetText = [&](db::Field* f, std::string& text, bool) {
        text = f->AsString() + "/" + t_.FieldByName("CODIGO")->AsString() + "@" + std::to_string(t_.RecNo());
    };
    t_.Next();  // current: Bruno (row 2)
    events_ = 0;
    link_.events.clear();
    struct Case {
        int index;
        std::string nome, valor;
    } cases[] = {
        {0, "Ana/1@1", "10,00"}, {2, "Carla/3@3", "30,00"}, {3, "BRUNA/4@4", "40,00"}, {1, "bruno/2@2", "20,00"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(t_.RecordDisplayText(c.index, nome->Index()), c.nome);
        // Lasts until the end of the loop body; until then fields and GetBookmark() answer for row
        // c.index, and afterwards for the current row again.
        db::RecordReader reader(t_, c.index);
        EXPECT_EQ(valor->DisplayText(), c.valor);
        EXPECT_EQ(t_.GetBookmark(), t_.RecordBookmark(c.index));
    }
    EXPECT_EQ(events_, 0);
    EXPECT_TRUE(link_.events.empty());
    EXPECT_EQ(t_.RecNo(), 2);
    EXPECT_EQ(nome->AsString(), "bruno");
    // Indexes run from 0 to 3 here, so the count itself is already out of range.
    EXPECT_THROW(db::RecordReader(t_, 4), db::EDatabaseError);
    EXPECT_THROW(db::RecordReader(t_, -1), db::EDatabaseError);
    // An index past the end gives 0, which is no row's bookmark, where a reader would throw.
    EXPECT_EQ(t_.RecordBookmark(4), 0u);
}

TEST_F(RecordReadTest, PendingEditStaysPendingAndReadsAsTyped) {
    db::Field* nome = t_.FieldByName("NOME");
    t_.Edit();
    nome->SetAsString("Anita");
    events_ = 0;
    // Reading another row must not post the pending edit of row 1, as moving there would.
    EXPECT_EQ(t_.RecordDisplayText(1, nome->Index()), "bruno");
    {
        db::RecordReader reader(t_, 0);  // the row being edited: as typed so far
        EXPECT_EQ(nome->AsString(), "Anita");
        EXPECT_EQ(nome->OldValue().Text(), "Ana");
    }
    {
        db::RecordReader reader(t_, 2);
        // The old value and the modified flag belong to the row being read: Carla has no pending
        // change although the dataset does.
        EXPECT_EQ(nome->OldValue().Text(), "Carla");
        EXPECT_FALSE(nome->Modified());
    }
    EXPECT_EQ(t_.RecordValue(0, nome->Index()).Text(), "Anita");
    EXPECT_EQ(events_, 0);
    EXPECT_EQ(t_.State(), db::DataSetState::Edit);
    EXPECT_TRUE(t_.Modified());
    t_.Cancel();
    EXPECT_EQ(t_.RecordValue(0, nome->Index()).Text(), "Ana");
}

TEST_F(RecordReadTest, NothingMovesOrChangesWhileARowIsRead) {
    struct Case {
        const char* what;
        std::function<void(db::DataSet&)> act;
    } cases[] = {
        {"next", [](db::DataSet& d) { d.Next(); }},
        {"goto bookmark", [](db::DataSet& d) { d.GotoBookmark(d.RecordBookmark(3)); }},
        {"locate", [](db::DataSet& d) { d.Locate("CODIGO", db::Value(4)); }},
        {"edit", [](db::DataSet& d) { d.Edit(); }},
        {"insert", [](db::DataSet& d) { d.Insert(); }},
        {"write a field", [](db::DataSet& d) { d.FieldByName("NOME")->SetAsString("x"); }},
        {"delete", [](db::DataSet& d) { d.Delete(); }},
        {"filter", [](db::DataSet& d) { d.SetFiltered(true); }},
        {"close", [](db::DataSet& d) { d.Close(); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // Index 2 is CODIGO 3. Each action must be refused while this reader lives and leave
            // it on that row; its end, at the closing brace, brings back row 1 before the next
            // checks.
            db::RecordReader reader(t_, 2);
            EXPECT_THROW(c.act(t_), db::EDatabaseError);
            EXPECT_EQ(t_.FieldByName("CODIGO")->AsInteger(), 3);
        }
        EXPECT_EQ(t_.State(), db::DataSetState::Browse);
        EXPECT_EQ(t_.RecNo(), 1);
        EXPECT_EQ(t_.FieldByName("CODIGO")->AsInteger(), 1);
    }
    // The refusals come before any scroll, post or cancel event is raised.
    EXPECT_EQ(events_, 0);
    // Readers nest: the inner one ends back on the outer one's row.
    db::RecordReader outer(t_, 3);
    {
        db::RecordReader inner(t_, 1);
        EXPECT_EQ(t_.FieldByName("CODIGO")->AsInteger(), 2);
    }
    EXPECT_EQ(t_.FieldByName("CODIGO")->AsInteger(), 4);
}

TEST_F(RecordReadTest, FilteredRowsAreNotThere) {
    t_.SetFilter("VALOR >= 20");
    t_.SetFiltered(true);
    // Ana was the first row added and bookmarks start at 1. Filtered out, she has index -1 and her
    // bookmark is not valid, though the row is still stored.
    const db::Bookmark ana = 1;
    EXPECT_EQ(t_.RecordIndex(ana), -1);
    EXPECT_FALSE(t_.BookmarkValid(ana));
    ASSERT_EQ(t_.RecordCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Indexes count the rows shown: 0, 1 and 2 are CODIGO 2, 3 and 4.
        EXPECT_EQ(Codigo(i), i + 2);
        EXPECT_EQ(t_.RecordIndex(t_.RecordBookmark(i)), i);
    }
}

// Calculated fields read as they were last calculated: when the row was read,
// posted or put back; reading a row does not run OnCalcFields again.
TEST(RecordRead, CalculatedFieldsOfOtherRows) {
    db::MemoryTable m;
    m.AddFieldDef("QTD", db::FieldType::Float);
    m.AddFieldDef("PRECO", db::FieldType::Float);
    m.FieldDefs().AddCalculated("TOTAL", db::FieldType::Float);
    int calcs = 0;
    m.OnCalcFields = [&](db::DataSet* ds) {
        ++calcs;
        ds->FieldByName("TOTAL")->SetAsFloat(ds->FieldByName("QTD")->AsFloat() * ds->FieldByName("PRECO")->AsFloat());
    };
    m.SetCachedUpdates(true);
    m.Open();
    for (double q : {1.0, 2.0, 3.0}) m.AppendRecord({q, 10.0});
    // The totals 10, 20 and 30 become the accepted state, which the CancelUpdates at the end goes
    // back to.
    m.CommitUpdates();
    m.First();
    m.Next();
    m.Edit();
    m.FieldByName("QTD")->SetAsFloat(5);
    m.Post();
    m.First();
    const int total = m.FieldByName("TOTAL")->Index();
    // Building and editing the rows ran the handler; counting restarts so that what follows
    // measures reads alone.
    calcs = 0;
    struct Case {
        int index;
        double total;
    } cases[] = {{0, 10}, {1, 50}, {2, 30}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_DOUBLE_EQ(m.RecordValue(c.index, total).Float(), c.total);
        db::RecordReader reader(m, c.index);
        EXPECT_DOUBLE_EQ(m.FieldByName("TOTAL")->AsFloat(), c.total);
    }
    EXPECT_EQ(calcs, 0);
    m.CancelUpdates();
    // The edit had made this row 5 * 10 = 50; cancelling brings back 2 * 10.
    EXPECT_DOUBLE_EQ(m.RecordValue(1, total).Float(), 20);
}

// Bookmarks are found by a table, not a search: after inserts in the middle,
// deletions (cached and not), filters and cancelled updates, every row shown is
// found at its place and nothing else is found at all.
TEST_F(MemoryTableTest, BookmarkIndexFollowsEveryChangeOfTheRows) {
    // Compares both directions: each shown row's bookmark leads back to its index, and small
    // numbers that no shown row owns, 0 and those of rows now gone among them, must be invalid.
    auto check = [&](const char* what) {
        SCOPED_TRACE(what);
        std::set<db::Bookmark> shown;
        for (int i = 0; i < t_.RecordCount(); ++i) {
            db::Bookmark b = t_.RecordBookmark(i);
            shown.insert(b);
            EXPECT_EQ(t_.RecordIndex(b), i);
        }
        for (db::Bookmark b = 0; b < 12; ++b)
            if (!shown.count(b)) {
                EXPECT_FALSE(t_.BookmarkValid(b)) << b;
            }
        if (t_.RecordCount() > 0) {
            db::Bookmark last = t_.RecordBookmark(t_.RecordCount() - 1);
            // Leaves the cursor on the last row, so a step that depends on the position has to set
            // it first, as those below do.
            t_.GotoBookmark(last);
            EXPECT_EQ(t_.RecNo(), t_.RecordCount());
        }
    };
    struct Step {
        const char* what;
        std::function<void()> act;
    } steps[] = {
        {"insert in the middle",
         [&] {
             // Record numbers start at 1, so the new row goes in between CODIGO 1 and 2.
             t_.SetRecNo(2);
             t_.Insert();
             t_.FieldByName("CODIGO")->SetAsInteger(9);
             t_.Post();
         }},
        {"delete the first",
         [&] {
             t_.First();
             t_.Delete();
         }},
        {"filter",
         [&] {
             t_.SetFilter("VALOR >= 20");
             t_.SetFiltered(true);
         }},
        {"unfilter", [&] { t_.SetFiltered(false); }},
        {"cached delete",
         [&] {
             // Caching starts here: the insert and delete above ran without it. This step removes
             // CODIGO 2 and the next adds 8; cancelling then brings 2 back and drops 8.
             t_.SetCachedUpdates(true);
             t_.SetRecNo(2);
             t_.Delete();
         }},
        {"cached insert",
         [&] {
             t_.First();
             t_.Insert();
             t_.FieldByName("CODIGO")->SetAsInteger(8);
             t_.Post();
         }},
        {"cancel updates", [&] { t_.CancelUpdates(); }},
        {"commit after a delete",
         [&] {
             t_.Last();
             t_.Delete();
             t_.CommitUpdates();
         }},
        {"empty", [&] { t_.EmptyTable(); }},
    };
    for (auto& s : steps) {
        s.act();
        check(s.what);
    }
}

// Rows are kept in blocks of growing size: bookmarks and values of rows on either side
// of every block's edge, taken while rows kept arriving, still name the same rows.
TEST(MemoryTableRows, BookmarksAcrossManyRows) {
    db::MemoryTable t;
    t.AddFieldDef("CODIGO", db::FieldType::Integer);
    // The default 20 characters would cut "Funcionario numero 0", which just fits, from 10
    // onwards.
    t.AddFieldDef("NOME", db::FieldType::String, 40);
    t.Open();
    const int n = 5000;
    std::vector<db::Bookmark> marks;
    for (int i = 0; i < n; ++i) {
        t.AppendRecord({i, "Funcionario numero " + std::to_string(i)});
        // AppendRecord leaves the cursor on the new row, so this is that row's own bookmark.
        marks.push_back(t.GetBookmark());
    }
    ASSERT_EQ(t.RecordCount(), n);
    EXPECT_EQ(std::set<db::Bookmark>(marks.begin(), marks.end()).size(), marks.size());
    // Pairs on either side of an edge, for blocks that double from 16 rows to 1024 and then stay
    // at that size: 16, 16 + 32 = 48, the sum up to 1024 = 2032, and 2032 + 1024 = 3056.
    for (int i : {0, 15, 16, 47, 48, 2031, 2032, 3055, 3056, n - 1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t.RecordIndex(marks[static_cast<size_t>(i)]), i);
        t.GotoBookmark(marks[static_cast<size_t>(i)]);
        EXPECT_EQ(t.FieldByName("CODIGO")->AsInteger(), i);
        EXPECT_EQ(t.RecordValue(i, 1).Text(), "Funcionario numero " + std::to_string(i));
    }
    t.GotoBookmark(marks[2032]);
    t.Delete();
    EXPECT_FALSE(t.BookmarkValid(marks[2032]));
    // The row after the deleted one moves up into its index, while its bookmark stays the same.
    EXPECT_EQ(t.RecordIndex(marks[2033]), 2032);
    t.AppendRecord({n, "last"});
    EXPECT_EQ(t.GetBookmark(), marks.back() + 1);  // a gone row's bookmark is not reused
    EXPECT_FALSE(t.BookmarkValid(marks[2032]));
}

// The current row's values are decoded into the same storage row after row: a value read
// on one row never shows on another, whatever kinds and lengths follow each other and in
// whichever order the columns are read.
TEST(MemoryTableRows, ValuesReadRowAfterRowAreEachRowsOwn) {
    db::MemoryTable t;
    t.AddFieldDef("CODIGO", db::FieldType::Integer);
    t.AddFieldDef("NOME", db::FieldType::String, 60);
    t.AddFieldDef("VALOR", db::FieldType::Float);
    t.AddFieldDef("OBS", db::FieldType::String, 60);
    t.Open();
    // Long texts, short ones and nulls follow each other in the same column, and 0.0 stands apart
    // from null, so a leftover from the row before would show in either direction.
    const std::vector<std::vector<db::Value>> rows = {
        {1, "Frigorifico Boi Gordo Ltda - filial 2", 10.5, "x"},
        {2, "Ana", db::Value(), db::Value()},
        {db::Value(), db::Value(), -3.25, "observacao bem mais longa que a caixa curta"},
        {-300000, "N", 0.0, "-"},
        {5, "Z", 1e9, "ultima"},
    };
    for (auto& r : rows) t.AppendRecord(r);
    // Each pass reads the columns in another order and only some of them.
    const std::vector<std::vector<int>> orders = {{0, 1, 2, 3}, {3, 2, 1, 0}, {2}, {3, 1}, {1, 3, 0}};
    for (auto& order : orders)
        for (int pass = 0; pass < 2; ++pass) {
            const bool forward = pass == 0;
            forward ? t.First() : t.Last();
            for (size_t n = 0; n < rows.size(); ++n) {
                // Going backward, n = 0 is row 4, the one Last() stands on.
                const size_t row = forward ? n : rows.size() - 1 - n;
                for (int c : order) {
                    SCOPED_TRACE("row " + std::to_string(row) + ", column " + std::to_string(c) +
                                 (forward ? ", forward" : ", backward"));
                    // The same value by two ways: from the current row, and by index without using
                    // the cursor.
                    EXPECT_EQ(t.FieldValue(c), rows[row][static_cast<size_t>(c)]);
                    EXPECT_EQ(t.RecordValue(static_cast<int>(row), c), rows[row][static_cast<size_t>(c)]);
                }
                forward ? t.Next() : t.Prior();
            }
        }
}

}  // namespace
