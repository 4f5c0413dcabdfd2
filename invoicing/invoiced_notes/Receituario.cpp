// "&Receituário" of the invoiced-note list, its print, and the prescription form.
#include "invoicing/invoiced_notes/Receituario.h"

#include <optional>
#include <vector>

#include "invoicing/invoiced_notes/CamposNota.h"
#include "invoicing/invoiced_notes/Receituarios.sql.h"
#include "invoicing/invoiced_notes/U_Nota_Faturada.h"
#include "invoicing/invoiced_notes/U_Receituarios.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"
#include "shell/dialogs/C_PesquisaGlobal.h"

namespace receituarios {

namespace sql = Receituarios_sql;

// Builds the prescription query, prints its rows on a fixed form and issues missing prescriptions
// from the invoiced-note list. PreparaConsulta joins one base statement with one of two filters,
// so the window and the print share the same columns. The click fills key 1 with notes that have
// prescriptions, calling Emite for those that have none, and then opens the window. The print
// reads through the other filter and writes one page per row. The job must be set up and opened
// before Imprime runs.
void PreparaConsulta(db::Query& q, Filtro filtro) {
    q.Close();
    q.SQL().Clear();
    for (const std::string& l : sql::Receituarios) q.SQL().Add(l);
    for (const std::string& l : filtro == Filtro::Notas ? sql::DasNotas : sql::DasEmissoes) q.SQL().Add(l);
}

// Walks the rows and puts a comma before every code but the first, so codes 10 and 25 give
// "10,25". No rows give an empty string, which the click takes as nothing to report.
std::string ProdutosSemCultura(std::int64_t nota) {
    auto q = NovaQuery(sql::ProdutosSemCultura);
    q->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsInteger(nota);
    q->Open();
    std::string lista;
    for (; !q->Eof(); q->Next()) {
        if (!lista.empty()) lista += ",";
        lista += q->FieldByName("CODIGO_PRODUTO")->AsString();
    }
    return lista;
}

// The click compares this count with zero: above zero the note is only listed again, at zero it is
// a candidate for Emite.
std::int64_t QtdeEmissoes(std::int64_t nota) {
    auto q = NovaQuery(sql::QtdeEmissoes);
    q->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsInteger(nota);
    q->Open();
    return q->FieldByName("QTDE")->AsInteger();
}

void Emite(std::int64_t agronomo, std::int64_t nota) {
    auto q = NovaQuery(sql::ImprimeReceituario);
    q->ParamByName("id_agronomo")->SetAsInteger(agronomo);
    q->ParamByName("sequencial_nota_saida")->SetAsInteger(nota);
    q->ExecSQL();
}

void PreparaJob(print::TRDprint& rd) {
    rd.SetTamanhoQteLinhas(66);
    rd.SetTamanhoQteColunas(166);
    rd.SetFonteTamanhoPadrao(print::TFonteTamanhoPadrao::S12cpp);
}

// The text is cut at each line feed and carriage returns are dropped, so both kinds of line ending
// work. `maxLinhas` counts text lines, not printed rows: one line of 200 characters prints 125 and
// then 75, and moves `linha` on by two.
int ImprimeBloco(print::TRDprint& rd, int linha, int coluna, std::string_view texto, int maxLinhas) {
    std::vector<std::string> linhas;
    std::string atual;
    for (char ch : texto) {
        if (ch == '\n') {
            linhas.push_back(atual);
            atual.clear();
        } else if (ch != '\r') {
            atual += ch;
        }
    }
    // Takes a last line that has no line feed after it. A text ending in a line feed gets no extra
    // blank row, while blank lines in the middle keep theirs.
    if (!atual.empty()) linhas.push_back(atual);
    for (int i = 0; i < maxLinhas && i < int(linhas.size()); ++i) {
        // Accents go before the length is measured, so the cut at 125 counts the characters that
        // are really printed.
        const std::string l = RemoveAcentos(linhas[std::size_t(i)]);
        rd.ImpF(linha++, coluna, l.substr(0, 125), print::comp17);
        if (l.size() > 125) rd.ImpF(linha++, coluna, l.substr(125, 125), print::comp17);
    }
    return linha;
}

namespace {

std::string Campo(db::DataSet& q, const char* nome) { return q.FieldByName(nome)->AsString(); }
double Numero(db::DataSet& q, const char* nome) { return q.FieldByName(nome)->AsFloat(); }

// Each call names the row and column of a box on the form, so moving one value means changing its
// pair of numbers and nothing else. The two text blocks start at rows 26 and 37, and the signature
// data follows from row 52.
void ImprimePagina(print::TRDprint& rd, db::DataSet& q) {
    using print::comp17;
    rd.Imp(5, 49, AlinhaDireita(core::FormatFloat("0", Numero(q, "NUMERO_RECEITA")), 8));
    rd.Imp(5, 70, AlinhaDireita(core::FormatFloat("0", Numero(q, "NUMERO_ART")), 12));
    rd.Imp(8, 5, Campo(q, "RAZAO_SOCIAL_CLIENTE"));
    rd.Imp(10, 60, Campo(q, "NOTA_SAIDA"));
    rd.Imp(11, 5, Campo(q, "NOME_PROPRIEDADE"));
    rd.Imp(14, 5, Campo(q, "DESCRICAO_CULTURA"));
    rd.Imp(14, 30, Campo(q, "DIAGNOSTICO"));
    rd.ImpF(18, 5, Campo(q, "NOME_COMERCIAL"), comp17);
    rd.ImpF(18, 30, AlinhaDireita(core::FormatFloat(",0.00####", Numero(q, "AREA")), 12), comp17);
    rd.ImpF(18, 40, Campo(q, "DESCRICAO_UNIDADE_AREA"), comp17);
    rd.Imp(18, 50, Campo(q, "DOSAGEM_APLICACAO"));
    rd.Imp(18, 78, AlinhaDireita(Campo(q, "NUMERO_APLICACAO"), 3));
    rd.ImpF(21, 5, Campo(q, "FORMULACAO"), comp17);
    rd.Imp(21, 30, Campo(q, "MODALIDADE_APLICACAO"));
    rd.Imp(21, 71, core::FormatFloat(",0.0000", Numero(q, "TOTAL_ADQUIRIR")));
    rd.Imp(21, 90, Campo(q, "MEDIDA_ADQUIRIR"));
    rd.ImpF(24, 5, Campo(q, "CONCENTRACAO"), comp17);
    rd.Imp(24, 30, Campo(q, "EPOCA_APLICACAO"));
    rd.Imp(24, 71, Campo(q, "INTERVALO_SEGURANCA"));
    ImprimeBloco(rd, 26, 5, Campo(q, "MANEJO"), 11);
    ImprimeBloco(rd, 37, 5, Campo(q, "RECOMENDACAO"), 13);
    rd.Imp(52, 26, Campo(q, "NOME_AGRONOMO"));
    rd.Imp(54, 12, Campo(q, "ENDERECO_AGRONOMO"));
    const db::Field* emissao = q.FieldByName("DATA_EMISSAO");
    // A prescription without an issue date leaves the box blank instead of printing the zero date.
    rd.Imp(56, 7, emissao->IsNull() ? std::string() : core::FormatDateTime("dd/mm/yyyy", emissao->AsDateTime()));
    rd.Imp(56, 32, Campo(q, "CPF_AGRONOMO"));
    rd.Imp(56, 60, Campo(q, "CREA_AGRONOMO"));
    rd.Imp(56, 82, Campo(q, "VISTO_AGRONOMO"));
}

}  // namespace

void Imprime(print::TRDprint& rd, db::DataSet& q) {
    q.First();
    for (bool primeira = true; !q.Eof(); q.Next(), primeira = false) {
        // The page break comes before every row except the first, so the job neither starts nor
        // ends with an empty page.
        if (!primeira) rd.Novapagina();
        ImprimePagina(rd, q);
    }
}

}  // namespace receituarios

using notas_faturadas::Inteiro;
using notas_faturadas::Texto;

void TF_Nota_Faturada::Imprime_Receituario() {
    auto q = NovaQuery();
    receituarios::PreparaConsulta(*q, receituarios::Filtro::Emissoes);
    q->Open();
    q->First();
    receituarios::PreparaJob(RDReceituario);
    RDReceituario.Abrir();
    // When the setup is declined, the job already opened is discarded, so nothing is printed.
    if (!RDReceituario.Setup()) {
        RDReceituario.Descarta();
        return;
    }
    try {
        receituarios::Imprime(RDReceituario, *q);
    } catch (...) {
        // An error in the middle of a page drops the whole job and then passes on to the caller;
        // Fechar is reached only when all rows were printed.
        RDReceituario.Descarta();
        throw;
    }
    q->Close();
    RDReceituario.Fechar();
}

void TF_Nota_Faturada::b_receituarioClick(ui::Component*) {
    if (!b_receituario->Visible() || !b_receituario->Enabled()) return;
    receituarios_->Q_ReceituarioB->Close();
    // Key 1 is emptied first, so the window shows only the notes this click puts in.
    LimpaClausulaIn(1);
    ExigeSelecao();
    const std::string semCultura = receituarios::ProdutosSemCultura(Inteiro(Q_Nota_Fiscal, "SEQUENCIAL_NOTA_SAIDA"));
    if (!semCultura.empty())
        ui::MessageDlg("As receitas para os produtos " + semCultura +
                           " não foram geradas porque não possuem culturas no cadastro de pedidos !",
                       ui::mtInformation, {ui::mbOK});
    std::optional<std::int64_t> agronomo;  // none chosen yet in this click
    {
        // The destructor returns the list to the clerk's row and turns its display on again, also
        // when an issue or the search raises. The bookmark is taken before the loop moves the
        // cursor.
        struct Exibe {
            db::Query* q;
            db::Bookmark atual;
            ~Exibe() {
                q->GotoBookmark(atual);
                q->EnableControls();
            }
        } exibe{Q_Nota_Fiscal, Q_Nota_Fiscal->GetBookmark()};
        Q_Nota_Fiscal->DisableControls();
        for (db::Bookmark b : DBGrid1->DisplayRows()) {
            if (!DBGrid1->RowSelected(b)) continue;
            Q_Nota_Fiscal->GotoBookmark(b);
            const std::int64_t nota = Inteiro(Q_Nota_Fiscal, "SEQUENCIAL_NOTA_SAIDA");
            const std::string situacao = Texto(Q_Nota_Fiscal, "DESCRICAO_SITUACAO");
            const bool semValidade = situacao == "Cancelada" || situacao == "Denegada";
            // Notes with prescriptions are never issued twice: they only join key 1, and cancelled
            // or denied ones are left out.
            if (receituarios::QtdeEmissoes(nota) > 0) {
                if (!semValidade) InsereClausulaIn(1, Variant(nota));
                continue;
            }
            // The agronomist is asked for at the first note that needs one and kept for the rest
            // of the click. A cancelled search leaves the value empty, so the next such note asks
            // again.
            if (!agronomo) {
                const Variant v = PesquisaGlobal().Pesquisa(Receituarios_sql::PesquisaAgronomo, 2);
                if (!v.IsNull() && !v.IsEmpty()) agronomo = v.AsInteger();
            }
            if (!agronomo || semValidade) continue;
            InsereClausulaIn(1, Variant(nota));
            receituarios::Emite(*agronomo, nota);
        }
    }
    // The block above has ended, so the list already has its cursor and display back when the
    // modal window opens.
    receituarios_->AbreReceituarios();
    receituarios_->ShowModal();
}
