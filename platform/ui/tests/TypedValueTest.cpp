// What a clerk types into a data-bound edit is refused in his words, naming the field, and
// never reaches the record: every data-bound kind (date, number, money, key) over columns
// declared as the database declares them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/db/MemoryTable.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Editors.h"
#include "platform/ui/Grids.h"
#include "testing/ui/Robot.h"

namespace {

using namespace ui;

// The form under test. Each bound edit sits over a column whose declared type, precision and scale
// decide what is refused, and the dataset is left in an appended record so that a taken value has
// a field to go to. One unbound edit takes the focus when a bound one is left.
class TF_Titulo : public Form {
public:
    explicit TF_Titulo(Component* owner) : Form(owner) {
        SetName("F_Titulo");
        // The unique_ptr is moved into Own and the form keeps a plain pointer, so Q and DS are not
        // for the form to delete.
        Q = Own(std::make_unique<db::MemoryTable>(), "Q_Titulo");
        Q->AddFieldDef("DATA_VENCIMENTO", db::FieldType::Date);
        Q->AddFieldDef("DATA_EMISSAO", db::FieldType::DateTime);
        // p and s are the declared NUMBER(p,s). With 15 and 2 there are 13 digits left of the
        // comma, so 9999999999999,99 is the widest value. The columns given 0 and 0 have no
        // declared limit, and PESO is expected to take 15 digits.
        auto numero = [&](const char* nome, db::FieldType tipo, int p, int s) {
            db::FieldDef& d = Q->FieldDefs().Add(nome, tipo);
            d.precision = p;
            d.scale = s;
        };
        numero("VALOR", db::FieldType::Float, 15, 2);
        numero("MORA_DIARIA", db::FieldType::Float, 15, 2);
        numero("PESO", db::FieldType::Float, 0, 0);
        numero("CODIGO_INDICE", db::FieldType::Integer, 5, 0);
        numero("SEQUENCIAL", db::FieldType::Integer, 0, 0);
        Q->Open();
        // The record stays unposted, so the edits write into a row being inserted. The grid test
        // posts it first.
        Q->Append();
        DS = Own(std::make_unique<db::DataSource>(Q), "DS_Titulo");
        int x = 8;
        // Each edit under its label, as the windows lay them out.
        auto sob = [&](const char* legenda, auto* edit, const char* campo) {
            // Nothing ties the label to the edit except its place: the same x, with the label
            // covering y 8 to 23 and the edit starting at 24. The expected messages name the field
            // by this caption.
            auto* l = new Label(this);
            l->SetParent(this);
            l->SetCaption(legenda);
            l->SetBounds(x, 8, 90, 15);
            edit->SetParent(this);
            edit->SetBounds(x, 24, 90, 23);
            edit->SetDataSource(DS);
            edit->SetDataField(campo);
            x += 100;
            return edit;
        };
        vencimento = sob("Vencimento", new DBDateEdit(this), "DATA_VENCIMENTO");
        emissao = sob("Emissão", new DBEdit(this), "DATA_EMISSAO");
        // The accelerator mark and the colon must not show in the message, which is expected to
        // say "campo Valor".
        valor = sob("&Valor:", new DBEdit(this), "VALOR");
        mora = sob("Mora Diária", new CxDBCurrencyEdit(this), "MORA_DIARIA");
        peso = sob("Peso", new CxDBCalcEdit(this), "PESO");
        moeda = sob("Moeda", new DBEdit(this), "CODIGO_INDICE");
        sequencial = new DBEdit(this);  // no label: the field's name
        sequencial->SetParent(this);
        // At y 200 it lies well below the row of captions, so the message has to use SEQUENCIAL.
        sequencial->SetBounds(8, 200, 90, 23);
        sequencial->SetDataSource(DS);
        sequencial->SetDataField("SEQUENCIAL");
        outro = new Edit(this);
        outro->SetParent(this);
        outro->SetBounds(8, 300, 90, 23);
    }
    const char* ClassName() const override { return "TF_Titulo"; }
    db::MemoryTable* Q;
    db::DataSource* DS;
    DBDateEdit* vencimento;
    DBEdit *emissao, *valor, *moeda, *sequencial;
    CxDBCurrencyEdit* mora;
    CxDBCalcEdit* peso;
    Edit* outro;
};

struct TypedValueTest : ::testing::Test {
    uitest::Robot robot;
    TF_Titulo* f = nullptr;
    std::vector<std::string> errors;
    void SetUp() override {
        // Set before the form is created, so an error raised while it is built or shown is
        // collected too.
        Application->OnException = [this](Component*, const std::exception& e) { errors.push_back(e.what()); };
        f = CreateForm<TF_Titulo>(Application);
        f->Show();
    }
};

// Engine and library texts ("'31/02/2024' is not a valid date", "ORA-01438") reached
// the clerk, and "1e400" was stored as 0,00.
TEST_F(TypedValueTest, EveryDataBoundKindRefusesInWordsNamingTheFieldAndWritesNothing) {
    // Each case types a text, tries to leave the edit and then looks at the message and the field.
    // A case with an erro does not read gravado. The limit applies after rounding:
    // 9999999999999,999 has 13 whole digits as typed, but at two decimals it becomes
    // 10000000000000,00, which has 14, and is refused.
    struct Caso {
        const char* nome;
        WinControl* edit;
        const char* campo;
        const char* digitado;
        const char* erro;      // empty: taken
        const char* gravado;   // the field's text once taken
    } casos[] = {
        {"date editor, no such day", f->vencimento, "DATA_VENCIMENTO", "31022024",
         "Data inválida: 31/02/2024 (campo Vencimento)", ""},
        {"date editor, a day", f->vencimento, "DATA_VENCIMENTO", "29022024", "", "29/02/2024"},
        {"date in a text edit", f->emissao, "DATA_EMISSAO", "31/02/2024", "Data inválida: 31/02/2024 (campo Emissão)", ""},
        {"date in a text edit, letters", f->emissao, "DATA_EMISSAO", "ontem", "Data inválida: ontem (campo Emissão)", ""},
        {"date in a text edit, a day", f->emissao, "DATA_EMISSAO", "01/03/2024", "", "01/03/2024"},
        {"number, letters", f->valor, "VALOR", "abc", "Valor inválido: abc (campo Valor)", ""},
        {"number, two commas", f->valor, "VALOR", "1234,5,6", "Valor inválido: 1234,5,6 (campo Valor)", ""},
        {"number wider than NUMBER(15,2)", f->valor, "VALOR", "99999999999999999999",
         "O valor 99999999999999999999 é maior do que o campo aceita (campo Valor)", ""},
        {"the widest NUMBER(15,2)", f->valor, "VALOR", "9.999.999.999.999,99", "", "9999999999999,99"},
        {"rounds past NUMBER(15,2)", f->valor, "VALOR", "9999999999999,999",
         "O valor 9999999999999,999 é maior do que o campo aceita (campo Valor)", ""},
        {"number past a double", f->valor, "VALOR", "1e400", "O valor 1e400 é maior do que o campo aceita (campo Valor)",
         ""},
        {"money editor, wider than the column", f->mora, "MORA_DIARIA", "12345678901234",
         "O valor 12345678901234 é maior do que o campo aceita (campo Mora Diária)", ""},
        {"money editor, a value", f->mora, "MORA_DIARIA", "1,5", "", "1,5"},
        {"calculator, a plain NUMBER", f->peso, "PESO", "123456789012345", "", "123456789012345"},
        {"key, letters", f->moeda, "CODIGO_INDICE", "1a", "Valor inválido: 1a (campo Moeda)", ""},
        {"key, a fraction", f->moeda, "CODIGO_INDICE", "1,5", "Valor inválido: 1,5 (campo Moeda)", ""},
        {"key wider than NUMBER(5)", f->moeda, "CODIGO_INDICE", "123456",
         "O valor 123456 é maior do que o campo aceita (campo Moeda)", ""},
        {"key, a value", f->moeda, "CODIGO_INDICE", "12345", "", "12345"},
        {"key past a whole number", f->sequencial, "SEQUENCIAL", "99999999999999999999",
         "O valor 99999999999999999999 é maior do que o campo aceita (campo SEQUENCIAL)", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        errors.clear();
        // All cases share one record, and a taken case leaves its value there. Clearing first
        // makes the null check below speak for this case alone.
        f->Q->FieldByName(c.campo)->Clear();
        robot.Focus(*c.edit);
        // The date editor is typed key by key after Delete. The digits 31022024 carry no slashes,
        // yet the message is expected to show 31/02/2024.
        if (c.edit == f->vencimento) {
            robot.Press(VK_DELETE);
            robot.Type(*c.edit, c.digitado);
        } else {
            robot.Replace(*c.edit, c.digitado);
        }
        // The typed text is judged when the focus tries to leave the edit, so this move is the
        // step that stores or refuses it.
        const bool saiu = robot.TryFocus(*f->outro);
        if (*c.erro) {
            EXPECT_FALSE(saiu) << "the focus stays with the refused text";
            // This one is an ASSERT because the next line reads errors[0], which does not exist
            // when nothing was reported.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0], c.erro);
            EXPECT_TRUE(f->Q->FieldByName(c.campo)->IsNull()) << "nothing reaches the record";
            // The next case needs the focus to be free. Where Esc brings the old value back, the
            // move succeeds; otherwise the refused text is still there and holds the focus again.
            robot.Press(VK_ESCAPE);
            if (!robot.TryFocus(*f->outro)) {
                // Esc keeps a plain edit's text: the clerk empties it.
                errors.clear();
                // An empty text is taken and leaves the field null, which releases the focus.
                robot.Replace(*c.edit, "");
                EXPECT_TRUE(robot.TryFocus(*f->outro));
            }
            EXPECT_TRUE(f->Q->FieldByName(c.campo)->IsNull());
            continue;
        }
        EXPECT_TRUE(saiu);
        // The streamed part is evaluated only when the check fails, so front() is not called on an
        // empty vector.
        EXPECT_TRUE(errors.empty()) << errors.front();
        // The field's text has no thousands separators: 9.999.999.999.999,99 is read back as
        // 9999999999999,99.
        EXPECT_EQ(f->Q->FieldByName(c.campo)->AsString(), c.gravado);
    }
}

// A grid cell is a data-bound edit too: the column's caption names the field.
TEST_F(TypedValueTest, AGridCellIsRefusedInTheSameWords) {
    auto* grid = new GridTableView(f);
    grid->SetParent(f);
    grid->SetDataSource(f->DS);
    // The captions differ from the labels on the form, so a message with "Valor Título" can come
    // only from the column.
    grid->AddColumn("VALOR", "Valor Título");
    grid->AddColumn("DATA_VENCIMENTO", "Vencto");
    // Posting ends the insert and leaves one stored row, row 0, with both fields null.
    f->Q->Post();
    const struct {
        int coluna;
        const char* digitado;
        const char* erro;
    } casos[] = {
        {0, "abc", "Valor inválido: abc (campo Valor Título)"},
        {0, "99999999999999999999", "O valor 99999999999999999999 é maior do que o campo aceita (campo Valor Título)"},
        {1, "31/02/2024", "Data inválida: 31/02/2024 (campo Vencto)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        try {
            // The call is made directly and not through the robot, so the refusal is caught here
            // as an exception and does not go through the errors list.
            grid->UserEditCell(0, grid->Columns(c.coluna), c.digitado);
            ADD_FAILURE() << "taken";
        } catch (const ETypedValue& e) {
            EXPECT_EQ(std::string(e.what()), c.erro);
        }
        // A refused cell may leave the dataset editing. Cancelling returns it to Browse, so the
        // next case starts clean and the checks below read the stored row.
        if (f->Q->State() != db::DataSetState::Browse) f->Q->Cancel();
        EXPECT_TRUE(f->Q->FieldByName("VALOR")->IsNull());
        // Both fields are checked in every case, so a value written to the wrong column would show
        // as well.
        EXPECT_TRUE(f->Q->FieldByName("DATA_VENCIMENTO")->IsNull());
    }
}

}  // namespace
