// The weights of a load list: the ordered weights taken over when the window opens, the
// truck's weighing linked to the load list, and the files the expedition's scales write.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "invoicing/closing/U_Faturamento_Detalhe_Romaneio.h"
#include "invoicing/closing/U_Faturamento_Detalhe_Romaneio.sql.h"
#include "invoicing/workbench/U_Faturamento.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalArquivos.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalValidacoes.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

namespace {

// Positions counted from 1, as the scales' layout gives them.
std::string Corte(const std::string& linha, size_t de, size_t ate) {
    // A line that ends before the field starts gives an empty string, and substr stops at the
    // line's end, so a field cut short gives what is there. Callers decide whether an empty or
    // short field is allowed.
    if (linha.size() < de) return {};
    return core::Trim(linha.substr(de - 1, ate - de + 1));
}

// An empty string, a sign, a blank or a comma makes this false, so the numbers built on it cannot
// be negative.
bool Digitos(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Throws on an empty field as on a malformed one. The conversion cannot overflow with the callers
// here, which pass at most six digits.
int Inteiro(const std::string& s, const char* campo) {
    if (!Digitos(s)) throw core::EConvertError(std::string("'") + s + "' não é um número válido (" + campo + ")");
    return std::stoi(s);
}

// A number with a decimal comma, whatever the process's format is.
double Decimal(const std::string& s, const char* campo) {
    // Digits are needed on both sides of a comma: "12" and "12,5" pass, "12," and ",5" throw.
    std::string t = s;
    size_t virgula = t.find(',');
    std::string inteira = virgula == std::string::npos ? t : t.substr(0, virgula);
    std::string fracao = virgula == std::string::npos ? "" : t.substr(virgula + 1);
    if (!Digitos(inteira) || (!fracao.empty() && !Digitos(fracao)) || (virgula != std::string::npos && fracao.empty()))
        throw core::EConvertError(std::string("'") + s + "' não é um número válido (" + campo + ")");
    // The integer part holds only digits here, so stod has no decimal separator to interpret.
    double v = std::stod(inteira);
    double escala = 1;
    // The scale grows tenfold before each division: "0012,345" becomes 12 + 3/10 + 4/100 + 5/1000.
    for (char c : fracao) v += (c - '0') / (escala *= 10);
    return v;
}

}  // namespace

// The environment variable wins over the setting, and a variable that is set but empty counts as
// absent. With neither, the temporary directory is used.
std::string TF_Faturamento_Detalhe_Romaneio::PastaPesosConfigurada() {
    if (const char* p = std::getenv("KORVA_PASTA_PESOS"); p && *p) return p;
    std::string pasta = core::Trim(ui::Application->Settings().ReadString("Expedicao", "PastaArquivosPeso"));
    return pasta.empty() ? DiretorioTemporario() : pasta;
}

std::string TF_Faturamento_Detalhe_Romaneio::NomeArquivoPeso(std::int64_t pedido) {
    char b[32];
    // Six digits is a minimum width: order 1234 gives "001234.EXP", while a longer number keeps
    // all its digits.
    std::snprintf(b, sizeof b, "%06lld.EXP", static_cast<long long>(pedido));
    return b;
}

// Turns one fixed-width line into a box record without touching the database. A malformed field
// throws EConvertError, which GravaPesosPedido turns into a refusal carrying the line number.
TF_Faturamento_Detalhe_Romaneio::TLinhaPeso TF_Faturamento_Detalhe_Romaneio::LeLinhaPeso(const std::string& bruta) {
    std::string linha = bruta;
    // On a file with CR LF line ends, getline may leave the carriage return at the end of the
    // line.
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    TLinhaPeso l;
    l.pedido = Inteiro(Corte(linha, 1, 6), "pedido");
    std::string caixa1 = Corte(linha, 8, 15), caixa2 = Corte(linha, 17, 19);
    // The code is also kept as text, because the product lookup and the lot id use it as written,
    // leading zeros included. The number serves to check it and to build a box number.
    l.codigoProduto = Corte(linha, 29, 32);
    int produto = Inteiro(l.codigoProduto, "produto");
    std::string peso = Corte(linha, 39, 46);
    // Four integer digits, the comma, three decimals: the lot id is cut from them.
    if (peso.size() != 8 || peso[4] != ',') throw core::EConvertError("'" + peso + "' não é um peso válido");
    l.peso = Decimal(peso, "peso");
    // Packaging weight and quantity are optional: a blank field, or a line that ends before it,
    // counts as 0. A field that is present must still be a valid number.
    l.pesoEmbalagem = Corte(linha, 48, 54).empty() ? 0 : Decimal(Corte(linha, 48, 54), "peso da embalagem");
    l.quantidade = Corte(linha, 56, 58).empty() ? 0 : Decimal(Corte(linha, 56, 58), "quantidade");
    std::string ano = Corte(linha, 63, 66), mes = Corte(linha, 67, 68), dia = Corte(linha, 69, 70);
    const std::string hora = Corte(linha, 72, 73), minuto = Corte(linha, 74, 75);
    // The lot id takes the date's digits as written, so each part must be whole.
    const std::string producao = ano + mes + dia + " " + hora + minuto;
    if (ano.size() != 4 || mes.size() != 2 || dia.size() != 2 || hora.size() != 2 || minuto.size() != 2 ||
        !Digitos(ano + mes + dia + hora + minuto))
        throw core::EConvertError("'" + producao + "' não é uma data de produção válida");
    // Digits alone do not make a date: month 13 passes the test above and is refused here. The
    // error is thrown again so that the message shows the whole date and time as read.
    try {
        l.producao =
            core::EncodeDateTime(std::stoi(ano), std::stoi(mes), std::stoi(dia), std::stoi(hora), std::stoi(minuto), 0);
    } catch (const core::EConvertError&) {
        throw core::EConvertError("'" + producao + "' não é uma data de produção válida");
    }
    // A box number of eight zeros means the line brings none, so one is made from product and
    // weight: "9", the product in four digits, then the first six of the seven digits of the
    // weight in thousandths. Product 123 at 12,345 gives "9", "0123" and "001234" (cut from
    // "0012345"), eleven characters like a full number from the file.
    if (caixa1 == "00000000") {
        char b[32];
        // Rounding matters because a decimal weight has no exact binary form: a product just under
        // 12345 would otherwise be cut to 12344.
        std::snprintf(b, sizeof b, "%07lld", static_cast<long long>(std::llround(l.peso * 1000)));
        char p[16];
        std::snprintf(p, sizeof p, "%04d", produto);
        l.numeroCaixa = std::string("9") + p + std::string(b).substr(0, 6);
    } else {
        l.numeroCaixa = caixa1 + caixa2;
    }
    // The weight digits come from the text, not from the converted number, so no rounding can
    // change the id. "0012,345" contributes "0012345", and the year contributes only its last two
    // digits.
    l.idLote = l.numeroCaixa + "000000000" + l.codigoProduto + peso.substr(0, 4) + peso.substr(5, 3) + "0" +
               ano.substr(2, 2) + mes + dia;
    return l;
}

// Items shipped without reader and not weighed yet take the ordered weight; an order
// whose items are all shipped is shipped.
void TF_Faturamento_Detalhe_Romaneio::ImportaPesosPedido() {
    auto itens = NovaQuery(U_Faturamento_Detalhe_Romaneio_sql::PesosPedido);
    itens->ParamByName("sequencial_romaneio")->SetAsInteger(contexto_.romaneio);
    itens->Open();
    for (; !itens->Eof(); itens->Next()) {
        auto b = NovaQuery(U_Faturamento_Detalhe_Romaneio_sql::GravaPesoPedido);
        // The parameters of the update carry the same names as the columns of the select, so
        // renaming one in either statement breaks this copy.
        for (const char* c : {"quantidade_peso", "sequencial_produto", "quantidade_expedido", "sequencial_item_pedido",
                              "sequencial_pedido"})
            b->ParamByName(c)->SetValue(itens->FieldByName(c)->Value());
        b->ExecSQL();
    }
}

// The result has three forms: both members empty when the boxes were written, a refusal text, or
// the date of an earlier import. Only the first reaches Commit; the other returns leave the
// transaction uncommitted, so inserts made for earlier lines are not kept.
TF_Faturamento_Detalhe_Romaneio::TPesosPedido TF_Faturamento_Detalhe_Romaneio::GravaPesosPedido(
    db::Database& banco, std::int64_t pedido, const std::string& nome, std::istream& arquivo,
    const std::function<void()>& atualizando) {
    // The transaction holds the write lock from here: two imports of one file cannot both
    // find it new.
    db::Transaction t(banco);
    auto importado = NovaQuery(U_Faturamento_Detalhe_Romaneio_sql::ArquivoPesoImportado);
    importado->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
    importado->ParamByName("NOME_ARQUIVO")->SetAsString(nome);
    importado->Open();
    if (!importado->IsEmpty()) return {std::nullopt, importado->FieldByName("DATA_IMPORTACAO")->AsDateTime()};
    std::string linha;
    int n = 0;
    while (std::getline(arquivo, linha)) {
        // Blank lines are counted before they are skipped, so the number in a refusal matches the
        // line seen in an editor.
        ++n;
        if (core::Trim(linha).empty()) continue;
        auto recusa = [&n](const std::string& motivo) {
            return TPesosPedido{"linha " + std::to_string(n) + ": " + motivo, std::nullopt};
        };
        TLinhaPeso l;
        // Only conversion errors become a refusal with a line number. Other exceptions go on to
        // the caller.
        try {
            l = LeLinhaPeso(linha);
        } catch (const core::EConvertError& e) {
            return recusa(e.what());
        }
        auto produto = NovaQuery(U_Faturamento_Detalhe_Romaneio_sql::ProdutoArquivoPeso);
        produto->ParamByName("CODIGO")->SetAsString(l.codigoProduto);
        produto->Open();
        if (produto->IsEmpty()) return recusa("o produto " + l.codigoProduto + " não existe");
        // An order may hold the product in several items: the boxes fill them in
        // turn, each up to its ordered quantity, the last one taking what is left.
        auto item = NovaQuery(U_Faturamento_Detalhe_Romaneio_sql::ItemArquivoPeso);
        // The search is repeated for each line, after the earlier lines' inserts, since the item
        // to fill depends on what the boxes before it have taken.
        item->ParamByName("PEDIDO")->SetAsInteger(l.pedido);
        item->ParamByName("PRODUTO")->SetValue(produto->FieldByName("SEQUENCIAL_PRODUTO")->Value());
        item->Open();
        if (item->IsEmpty())
            return recusa("o pedido " + std::to_string(l.pedido) + " não tem o produto " +
                          l.codigoProduto);
        auto ins = NovaQuery(U_Faturamento_Detalhe_Romaneio_sql::InsereLoteArquivoPeso);
        ins->ParamByName("SEQUENCIAL_ITEM_PEDIDO")->SetValue(item->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->Value());
        ins->ParamByName("ID_LOTE")->SetAsString(l.idLote);
        ins->ParamByName("PESO")->SetAsFloat(l.peso);
        ins->ParamByName("NUMERO_CAIXA")->SetAsString(l.numeroCaixa);
        ins->ParamByName("DATA_PRODUCAO")->SetAsDateTime(l.producao);
        ins->ParamByName("SEQUENCIAL_PRODUTO")->SetValue(produto->FieldByName("SEQUENCIAL_PRODUTO")->Value());
        ins->ParamByName("QUANTIDADE")->SetAsFloat(l.quantidade);
        // The movement date is the moment of the import, whereas the production date comes from
        // the file.
        ins->ParamByName("DATA_MOVIMENTACAO")->SetAsDateTime(core::Now());
        ins->ParamByName("PESO_EMBALAGEM")->SetAsFloat(l.pesoEmbalagem);
        ins->ExecSQL();
    }
    // Called once, when all boxes are inserted and before the items are updated. An empty function
    // is allowed.
    if (atualizando) atualizando();
    auto atualiza = NovaQuery(U_Faturamento_Detalhe_Romaneio_sql::AtualizaItensArquivoPeso);
    atualiza->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
    atualiza->ExecSQL();
    // Registered in the same transaction as the boxes, so a file is known as imported only if its
    // boxes were kept. The query at the top finds this record on the next attempt.
    auto registra = NovaQuery(U_Faturamento_Detalhe_Romaneio_sql::RegistraArquivoPeso);
    registra->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
    registra->ParamByName("NOME_ARQUIVO")->SetAsString(nome);
    registra->ParamByName("DATA_IMPORTACAO")->SetAsDateTime(core::Now());
    registra->ExecSQL();
    t.Commit();
    return {};
}

void TF_Faturamento_Detalhe_Romaneio::CheckBox1Click(ui::Component*) {
    // Typing and importing exclude each other: ticking the box locks the grid and enables the
    // import button, and clearing it does the reverse.
    grdFamiliaGrupo->SetReadOnly(CheckBox1->Checked());
    b_ImportaPesos->SetEnabled(CheckBox1->Checked());
}

// One file per open order; all files must be there before anything is read. Each order's
// boxes go in one transaction (GravaPesosPedido): a line that cannot be read, or whose
// product or item does not exist, stops the import with its file and line, and that order
// keeps nothing. A file imported before for its order is skipped, and the clerk told.
void TF_Faturamento_Detalhe_Romaneio::b_ImportaPesosClick(ui::Component*) {
    auto pedidos = NovaQuery(U_Faturamento_Detalhe_Romaneio_sql::PedidosArquivoPeso);
    pedidos->ParamByName("sequencial_romaneio")->SetAsInteger(contexto_.romaneio);
    pedidos->Open();
    namespace fs = std::filesystem;
    Label3->SetCaption("Buscando arquivos...");
    // This pass only looks for the files. A missing one ends the import before any order has been
    // written.
    for (pedidos->First(); !pedidos->Eof(); pedidos->Next()) {
        std::string nome = NomeArquivoPeso(pedidos->FieldByName("sequencial_pedido")->AsInteger());
        if (!fs::exists(fs::path(PastaArquivosPeso) / nome)) {
            ui::ShowMessage("Arquivo: (" + nome + ") para importação não Encontrado!!!");
            Label3->SetCaption("Erro na Busca de Arquivos...");
            core::Abort();
        }
    }
    Label3->SetCaption("Importando dados do arquivo...");
    db::Database& d = *Q_Item_Pedido->Database();
    std::string pulados;
    // Each order commits on its own, so orders done before a refused one stay imported. On the
    // next run their files are found registered and are skipped.
    for (pedidos->First(); !pedidos->Eof(); pedidos->Next()) {
        const std::int64_t pedido = pedidos->FieldByName("sequencial_pedido")->AsInteger();
        const std::string nome = NomeArquivoPeso(pedido);
        std::ifstream arquivo(fs::path(PastaArquivosPeso) / nome);
        TPesosPedido feito;
        // Clears the progress text before any failure travels on, so the window does not keep
        // showing an import in progress.
        try {
            feito = GravaPesosPedido(d, pedido, nome, arquivo,
                                     [this] { Label3->SetCaption("Atualizando dados nos pedidos..."); });
        } catch (...) {
            Label3->SetCaption("");
            throw;
        }
        if (feito.recusa) {
            ui::MessageDlg("Arquivo " + nome + ", " + *feito.recusa + ". Nenhum peso deste pedido foi importado.",
                           ui::mtError, {ui::mbOK});
            Label3->SetCaption("");
            core::Abort();
        }
        // An earlier import does not stop the loop; these files are gathered and told in one
        // message at the end.
        if (feito.jaImportadoEm)
            pulados += "\r\nArquivo " + nome + " do pedido " + std::to_string(static_cast<long long>(pedido)) +
                       ", importado em " + core::FormatDateTime("dd/mm/yyyy hh:nn", *feito.jaImportadoEm) + ".";
    }
    Label3->SetCaption("");
    if (!pulados.empty())
        ui::MessageDlg("Os arquivos abaixo já foram importados e não foram importados de novo:" + pulados,
                       ui::mtInformation, {ui::mbOK});
    // The boxes were written by separate queries, so the item query is run again to read the new
    // values.
    Q_Item_Pedido->Close();
    Q_Item_Pedido->Open();
    grdFamiliaGrupo->FullExpand();
}

// ---- weighing ---------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::btn_pesagemClick(ui::Component*) {
    if (DBEdit13->CanFocus()) DBEdit13->SetFocus();
    // The search is limited to weighings of the load list's own company.
    Variant escolhida = PesquisaComCodigos(U_Faturamento_Detalhe_Romaneio_sql::PesquisaPesagem[0],
                                           {{"empresa_pesagem", Variant(R("CODIGO_EMPRESA")->AsInteger())}}, 3, 1, 3);
    if (escolhida.IsNull()) return;
    // Only a row being browsed needs Edit; one already in edit or insert keeps its state and its
    // pending values.
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    R("ID_PESAGEM")->SetAsInteger(escolhida.AsInteger());
    // Called directly so that a weighing picked from the search gets the same validation and plate
    // as one typed into the field.
    DBEdit13Exit(DBEdit13);
}

// Without a weighing, plate and state are typed by hand. With one, they are taken from it, and a
// field is locked once it has a value.
void TF_Faturamento_Detalhe_Romaneio::DBEdit13Exit(ui::Component*) {
    if (R("ID_PESAGEM")->IsNull()) {
        DBEdit1->SetEnabled(true);
        cmbUF->SetEnabled(true);
        return;
    }
    std::string mensagens;
    std::string motivo = ValidaPesagem(mensagens, contexto_.romaneio, R("ID_PESAGEM")->AsInteger());
    // An empty reason means the weighing was accepted.
    if (!motivo.empty()) {
        ui::MessageDlg(motivo, ui::mtWarning, {ui::mbOK});
        if (DBEdit13->CanFocus()) DBEdit13->SetFocus();
        core::Abort();
    }
    auto q = NovaQuery(U_Faturamento_Detalhe_Romaneio_sql::PlacaPesagem);
    q->ParamByName("id_pesagem")->SetAsInteger(R("ID_PESAGEM")->AsInteger());
    q->Open();
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    // A weighing that is not found clears both fields, so the plate of a former weighing cannot
    // remain. This happens before the warning below, which also covers a weighing with a blank
    // plate.
    R("PLACA_VEICULO")->SetValue(q->IsEmpty() ? db::Value() : q->FieldByName("placa")->Value());
    R("UF_PLACA")->SetValue(q->IsEmpty() ? db::Value() : q->FieldByName("uf_placa")->Value());
    if (core::Trim(R("PLACA_VEICULO")->AsString()).empty()) {
        ui::MessageDlg("Id da Pesagem não localizado! Verifique as Pesagens efetuadas no Balanção!", ui::mtWarning,
                       {ui::mbOK});
        core::Abort();
    }
    // The plate is known to be filled here, so its field gets locked. The state may still be
    // blank, and then its box stays open for typing.
    DBEdit1->SetEnabled(core::Trim(R("PLACA_VEICULO")->AsString()).empty());
    cmbUF->SetEnabled(core::Trim(R("UF_PLACA")->AsString()).empty());
}

void TF_Faturamento_Detalhe_Romaneio::DBEdit13KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == 114) btn_pesagem->Click();
}
