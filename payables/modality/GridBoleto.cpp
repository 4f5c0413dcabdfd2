// The boleto field grid and the bills-with-barcode entry of the modality window. The grid
// shows, for the line's barcode type, the fields its layout cuts out of a barcode or typed
// line (KORVA_FIN.V_CONFIG_BOLETO) with the line's current value of each; the clerk corrects
// them there and they go back into the line's columns. The bills pages take either the
// barcode or the four blocks of the typed line, by their layout choice.
#include <string_view>
#include <vector>

#include "payables/modality/CodigoBarras.h"
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.sql.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "shell/GlobalSessao.h"

namespace {

// The layout choice whose position (0 barcode, 1 typed line) picks the layout kind of a
// bank's grid. Bradesco's grid follows the page without CNAB 240 whatever the layout.
struct TGridBanco {
    int banco;
    const char* escolha;
};
constexpr TGridBanco kGrids[] = {
    {1, "rgTipoLayoutBB"},        {33, "rgTipoLayoutSantander"}, {41, "rgpBanrisulTipoLayout"},
    {237, "rg_Linha_Barra"},      {341, "rgTipoLayoutItau"},     {356, "rgTipoLayoutReal"},
    {399, "rgTipoLayoutHSBC"},    {409, "rgTipoLayoutUnb"},      {422, "rgpSafraTipoLayout"},
    {637, "rgpSofisaTipoLayout"}, {745, "rgTipoLayoutCtb"},      {756, "RdGTipoLayoutSicoob"},
};

// The bills page of the five banks that have one: the barcode edit, the typed line's four
// blocks, the due date and the amount.
struct TContasBanco {
    int banco;
    const char* codigo;
    const char* blocos[4];
    const char* vencimento;
    const char* valor;
};
constexpr TContasBanco kContas[] = {
    {237,
     "edtCodBarraBradescoCtaTriComCodigoBarra",
     {"edtLinDig1BradescoCtaTriComCodigoBarra", "edtLinDig2BradescoCtaTriComCodigoBarra",
      "edtLinDig3BradescoCtaTriComCodigoBarra", "edtLinDig4BradescoCtaTriComCodigoBarra"},
     "edtDataVencimentoCtaTriComCodigoBarra",
     "edtValorCtaTriComCodigoBarra"},
    {33,
     "edtCodBarraSantanderCtaTriComCodigoBarra",
     {"edtLinDig1SantanderCtaTriComCodigoBarra", "edtLinDig2SantanderCtaTriComCodigoBarra",
      "edtLinDig3SantanderCtaTriComCodigoBarra", "edtLinDig4SantanderCtaTriComCodigoBarra"},
     "edtDataVencimentoSantanderCtaTriComCodigoBarra",
     "edtValorSantanderCtaTriComCodigoBarra"},
    {41,
     "EdtCodBarraBanrisulCtaTriComCodigoBarra",
     {"EdtLinDig1BanrisulCtaTriComCodigoBarra", "edtLinDig2BanrisulCtaTriComCodigoBarra",
      "edtLinDig3BanrisulCtaTriComCodigoBarra", "edtLinDig4BanrisulCtaTriComCodigoBarra"},
     "edtDataVencimentoBanrisulCtaTriComCodigoBarra",
     "edtValorBanrisulCtaTriComCodigoBarra"},
    {637,
     "EdtCodBarraSofisaCtaTriComCodigoBarra",
     {"EdtLinDig1SofisaCtaTriComCodigoBarra", "EdtLinDig2SofisaCtaTriComCodigoBarra",
      "EdtLinDig3SofisaCtaTriComCodigoBarra", "EdtLinDig4SofisaCtaTriComCodigoBarra"},
     "EdtDataVencimentoSofisaCtaTriComCodigoBarra",
     "edtValorSofisaCtaTriComCodigoBarra"},
    {756,
     "EdtCodBarraSicoobCtaTriComCodigoBarra",
     {"EdtLinDig1SicoobCtaTriComCodigoBarra", "EdtLinDig2SicoobCtaTriComCodigoBarra",
      "EdtLinDig3SicoobCtaTriComCodigoBarra", "EdtLinDig4SicoobCtaTriComCodigoBarra"},
     "EdtDataVencimentoSicoobCtaTriComCodigoBarra",
     "edtValorSicoobCtaTriComCodigoBarra"},
};

// A decimal column shows and takes its value as the clerk types amounts: no thousands
// separator, up to two decimals.
bool Decimal(const db::Field* f) {
    return f->DataType() == db::FieldType::Float || f->DataType() == db::FieldType::Currency;
}

std::string TextoDoCampo(const db::Field* f) { return !f || f->IsNull() ? std::string() : f->AsString(); }

std::string Literal(const std::string& v) {
    std::string s;
    for (char c : v) {
        s += c;
        if (c == '\'') s += '\'';
    }
    return s;
}

// The row template with its three placeholders filled in one pass, so that a value holding
// a placeholder's text is never filled again.
std::string Preenche(const std::string& modelo, const std::string& descricao, const std::string& valor,
                     const std::string& nome) {
    const std::pair<std::string_view, const std::string*> marcas[] = {
        {"/*DESCRICAO_CAMPO*/", &descricao}, {"/*VALOR_CAMPO*/", &valor}, {"/*NOME_CAMPO*/", &nome}};
    std::string out;
    for (size_t i = 0; i < modelo.size();) {
        bool achou = false;
        for (const auto& [marca, v] : marcas)
            if (modelo.compare(i, marca.size(), marca) == 0) {
                out += Literal(*v);
                i += marca.size();
                achou = true;
                break;
            }
        if (!achou) out += modelo[i++];
    }
    return out;
}

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::IniciaGridBoleto() {
    // Edited in the cache only: the update object has no statements and nothing is applied.
    Q_Grid->SetCachedUpdates(true);
    Q_Grid->SetUpdateObject(UPD_Grid);
    Q_Grid->BeforeInsert = [](db::DataSet*) { core::Abort(); };
    Q_Grid->BeforeScroll = [this](db::DataSet*) { SetaValorCampoBoleto(false); };
    Q_Grid->AfterScroll = [this](db::DataSet*) { SetaValorCampoBoleto(false); };
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaGridCampoBoleto() {
    if (!MainTable || !MainTable->Active()) return;
    const int banco = BancoModalidade();
    const TGridBanco* g = nullptr;
    for (const TGridBanco& b : kGrids)
        if (b.banco == banco) g = &b;
    if (!g) return;
    const std::string tipoCodBar = Linha("ID_TIPO_CODBAR");
    if (tipoCodBar.empty()) return;
    auto campos = NovaQuery(U_Titulo_Pagar_Detalhe_Modalidade_sql::CamposBoleto);
    campos->ParamByName("ID_TIPO_CODBAR")->SetAsInteger(MainTable->FieldByName("ID_TIPO_CODBAR")->AsInteger());
    campos->ParamByName("TIPO")->SetAsInteger(std::max(0, Escolhido(g->escolha)));
    campos->Open();
    preenchendoGrid_ = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{preenchendoGrid_};
    Q_Grid->Close();
    if (campos->IsEmpty()) return;
    std::string sql;
    for (campos->First(); !campos->Eof(); campos->Next()) {
        const std::string nome = TextoDoCampo(campos->FieldByName("NOME_CAMPO"));
        const db::Field* coluna = nome.empty() ? nullptr : MainTable->FindField(nome);
        std::string valor;
        if (coluna && !coluna->IsNull())
            valor = Decimal(coluna) ? core::FormatCurr("0.##", coluna->AsCurrency()) : coluna->AsString();
        if (valor.empty()) valor = " ";
        sql += (sql.empty() ? "" : "\nUNION ALL\n") +
               Preenche(SQL_Boleto, TextoDoCampo(campos->FieldByName("DESCRICAO")), valor, nome);
    }
    Q_Grid->SQL().SetText(sql);
    Q_Grid->Open();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SetaValorCampoBoleto(bool todos) {
    if (preenchendoGrid_ || !LinhaEditavel() || !Q_Grid->Active() || Q_Grid->IsEmpty()) return;
    preenchendoGrid_ = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{preenchendoGrid_};
    if (Q_Grid->State() != db::DataSetState::Browse) Q_Grid->Post();
    auto copia = [this] {
        const std::string nome = TextoDoCampo(Q_Grid->FieldByName("NOME_CAMPO"));
        db::Field* coluna = nome.empty() ? nullptr : MainTable->FindField(nome);
        if (!coluna) return;
        // The grid shows an empty column as a blank: a blank left there keeps it empty.
        const std::string valor = TextoDoCampo(Q_Grid->FieldByName("VALOR_CAMPO"));
        if (core::Trim(valor).empty()) coluna->Clear();
        else if (Decimal(coluna)) coluna->SetAsCurrency(core::StrToCurr(core::Trim(valor)));
        else coluna->SetAsString(valor);
    };
    if (!todos) {
        copia();
        return;
    }
    const db::Bookmark marca = Q_Grid->GetBookmark();
    for (Q_Grid->First(); !Q_Grid->Eof(); Q_Grid->Next()) copia();
    Q_Grid->GotoBookmark(marca);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FechaGridBoleto() { Q_Grid->Close(); }

void TF_Titulo_Pagar_Detalhe_Modalidade::CampoBoletoExit(ui::Component*) { SetaValorCampoBoleto(false); }

void TF_Titulo_Pagar_Detalhe_Modalidade::AlternaModoCodBar(char modo) {
    const int banco = BancoModalidade();
    for (const TContasBanco& c : kContas) {
        if (c.banco != banco) continue;
        const bool barras = modo == 'B';
        Editavel(c.codigo, barras);
        for (const char* b : c.blocos) Editavel(b, !barras);
        // The due date the barcode carries is the barcode's; the clerk types only a missing one.
        double emissao = 0;
        if (contexto_.titulo && contexto_.titulo->Active())
            if (const db::Field* f = contexto_.titulo->FindField("DATA_EMISSAO"); f && !f->IsNull())
                emissao = f->AsDateTime();
        Editavel(c.vencimento, !modalidade::VencimentoNoCodBar(Linha("CODIGO_BARRA_BOLETO"), emissao));
        Editavel(c.valor, false);
        return;
    }
}
