// The weights of a load list: the ordered weights taken over when the window opens, the
// truck's weighing linked to the load list, and the files the expedition's scales write.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "invoicing/workbench/U_Faturamento.h"
#include "invoicing/closing/U_Faturamento_Detalhe_Romaneio.h"
#include "platform/core/Exceptions.h"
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
    if (linha.size() < de) return {};
    return core::Trim(linha.substr(de - 1, ate - de + 1));
}

bool Digitos(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

int Inteiro(const std::string& s, const char* campo) {
    if (!Digitos(s)) throw core::EConvertError(std::string("'") + s + "' não é um número válido (" + campo + ")");
    return std::stoi(s);
}

// A number with a decimal comma, whatever the process's format is.
double Decimal(const std::string& s, const char* campo) {
    std::string t = s;
    size_t virgula = t.find(',');
    std::string inteira = virgula == std::string::npos ? t : t.substr(0, virgula);
    std::string fracao = virgula == std::string::npos ? "" : t.substr(virgula + 1);
    if (!Digitos(inteira) || (!fracao.empty() && !Digitos(fracao)) || (virgula != std::string::npos && fracao.empty()))
        throw core::EConvertError(std::string("'") + s + "' não é um número válido (" + campo + ")");
    double v = std::stod(inteira);
    double escala = 1;
    for (char c : fracao) v += (c - '0') / (escala *= 10);
    return v;
}

}  // namespace

std::string TF_Faturamento_Detalhe_Romaneio::PastaPesosConfigurada() {
    if (const char* p = std::getenv("KORVA_PASTA_PESOS"); p && *p) return p;
    std::string pasta = core::Trim(ui::Application->Settings().ReadString("Expedicao", "PastaArquivosPeso"));
    return pasta.empty() ? DiretorioTemporario() : pasta;
}

std::string TF_Faturamento_Detalhe_Romaneio::NomeArquivoPeso(double pedido) {
    char b[32];
    std::snprintf(b, sizeof b, "%06lld.EXP", static_cast<long long>(pedido));
    return b;
}

TF_Faturamento_Detalhe_Romaneio::TLinhaPeso TF_Faturamento_Detalhe_Romaneio::LeLinhaPeso(const std::string& bruta) {
    std::string linha = bruta;
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    TLinhaPeso l;
    l.pedido = Inteiro(Corte(linha, 1, 6), "pedido");
    std::string caixa1 = Corte(linha, 8, 15), caixa2 = Corte(linha, 17, 19);
    l.codigoProduto = Corte(linha, 29, 32);
    int produto = Inteiro(l.codigoProduto, "produto");
    std::string peso = Corte(linha, 39, 46);
    // Four integer digits, the comma, three decimals: the lot id is cut from them.
    if (peso.size() != 8 || peso[4] != ',') throw core::EConvertError("'" + peso + "' não é um peso válido");
    l.peso = Decimal(peso, "peso");
    l.pesoEmbalagem = Corte(linha, 48, 54).empty() ? 0 : Decimal(Corte(linha, 48, 54), "peso da embalagem");
    l.quantidade = Corte(linha, 56, 58).empty() ? 0 : Decimal(Corte(linha, 56, 58), "quantidade");
    std::string ano = Corte(linha, 63, 66), mes = Corte(linha, 67, 68), dia = Corte(linha, 69, 70);
    const std::string hora = Corte(linha, 72, 73), minuto = Corte(linha, 74, 75);
    // The lot id takes the date's digits as written, so each part must be whole.
    const std::string producao = ano + mes + dia + " " + hora + minuto;
    if (ano.size() != 4 || mes.size() != 2 || dia.size() != 2 || hora.size() != 2 || minuto.size() != 2 ||
        !Digitos(ano + mes + dia + hora + minuto))
        throw core::EConvertError("'" + producao + "' não é uma data de produção válida");
    try {
        l.producao =
            core::EncodeDateTime(std::stoi(ano), std::stoi(mes), std::stoi(dia), std::stoi(hora), std::stoi(minuto), 0);
    } catch (const core::EConvertError&) {
        throw core::EConvertError("'" + producao + "' não é uma data de produção válida");
    }
    if (caixa1 == "00000000") {
        char b[32];
        std::snprintf(b, sizeof b, "%07lld", static_cast<long long>(std::llround(l.peso * 1000)));
        char p[16];
        std::snprintf(p, sizeof p, "%04d", produto);
        l.numeroCaixa = std::string("9") + p + std::string(b).substr(0, 6);
    } else {
        l.numeroCaixa = caixa1 + caixa2;
    }
    l.idLote = l.numeroCaixa + "000000000" + l.codigoProduto + peso.substr(0, 4) + peso.substr(5, 3) + "0" +
               ano.substr(2, 2) + mes + dia;
    return l;
}

// Items shipped without reader and not weighed yet take the ordered weight; an order
// whose items are all shipped is shipped.
void TF_Faturamento_Detalhe_Romaneio::ImportaPesosPedido() {
    auto itens = NovaQuery(
        {"SELECT /*PRG#4407*/ i.sequencial_item_pedido, i.sequencial_pedido, i.sequencial_produto,",
         "       CASE WHEN i.tipo_unidade_medida = 'U' THEN NVL(pr.peso_liquido,0) * NVL(i.quantidade,0)",
         "            ELSE NVL(i.quantidade,0) END quantidade_peso,",
         "       CASE WHEN i.tipo_unidade_medida = 'U' THEN i.quantidade",
         "            WHEN i.quantidade_expedido = 0 THEN 1 ELSE NULL END quantidade_expedido",
         "  FROM korva_ven.pedido p, korva_ven.item_pedido i, korva_mat.produto pr",
         " WHERE p.sequencial_romaneio = :sequencial_romaneio", "   AND i.sequencial_pedido = p.sequencial_pedido",
         "   AND pr.sequencial_produto(+) = i.sequencial_produto", " ORDER BY pr.codigo_produto"});
    itens->ParamByName("sequencial_romaneio")->SetAsInteger(contexto_.romaneio);
    itens->Open();
    for (; !itens->Eof(); itens->Next()) {
        auto b = NovaQuery(
            {"BEGIN", "  UPDATE /*PRG#4407*/ korva_ven.item_pedido", "     SET quantidade_peso = :quantidade_peso,",
             "         quantidade_peso_bruto = KORVA_VEN.PESO_BRUTO_PRODUTO(:sequencial_produto, "
             ":quantidade_peso, 0, :quantidade_expedido),",
             "         quantidade_expedido = :quantidade_expedido, expedido = 1",
             "   WHERE sequencial_item_pedido = :sequencial_item_pedido",
             "     AND NVL(quantidade_peso,0) = 0 AND NVL(quantidade_expedido,0) = 0", "     AND modo_embarque = 'B';",
             "  UPDATE korva_ven.pedido p SET expedido = 1", "   WHERE p.sequencial_pedido = :sequencial_pedido",
             "     AND NOT EXISTS (SELECT 1 FROM korva_ven.item_pedido i",
             "                      WHERE i.sequencial_pedido = p.sequencial_pedido AND i.expedido = 0);", "END;"});
        for (const char* c : {"quantidade_peso", "sequencial_produto", "quantidade_expedido", "sequencial_item_pedido",
                              "sequencial_pedido"})
            b->ParamByName(c)->SetValue(itens->FieldByName(c)->Value());
        b->ExecSQL();
    }
}

void TF_Faturamento_Detalhe_Romaneio::CheckBox1Click(ui::Component*) {
    grdFamiliaGrupo->SetReadOnly(CheckBox1->Checked());
    b_ImportaPesos->SetEnabled(CheckBox1->Checked());
}

// One file per open order; all files must be there before anything is read. Each order's
// boxes go in one transaction: a line that cannot be read, or whose product or item does
// not exist, stops the import with its file and line, and that order keeps nothing.
void TF_Faturamento_Detalhe_Romaneio::b_ImportaPesosClick(ui::Component*) {
    auto pedidos = NovaQuery(
        {"SELECT /*PRG#4407*/ p.sequencial_pedido, p.sequencial_romaneio, p.data_emissao, "
         "p.codigo_cliente",
         "  FROM korva_ven.pedido p", " WHERE p.sequencial_romaneio = :sequencial_romaneio AND p.situacao = 'A'",
         " ORDER BY p.sequencial_pedido"});
    pedidos->ParamByName("sequencial_romaneio")->SetAsInteger(contexto_.romaneio);
    pedidos->Open();
    namespace fs = std::filesystem;
    Label3->SetCaption("Buscando arquivos...");
    for (pedidos->First(); !pedidos->Eof(); pedidos->Next()) {
        std::string nome = NomeArquivoPeso(pedidos->FieldByName("sequencial_pedido")->AsFloat());
        if (!fs::exists(fs::path(PastaArquivosPeso) / nome)) {
            ui::ShowMessage("Arquivo: (" + nome + ") para importação não Encontrado!!!");
            Label3->SetCaption("Erro na Busca de Arquivos...");
            core::Abort();
        }
    }
    Label3->SetCaption("Importando dados do arquivo...");
    db::Database& d = *Q_Item_Pedido->Database();
    for (pedidos->First(); !pedidos->Eof(); pedidos->Next()) {
        const double pedido = pedidos->FieldByName("sequencial_pedido")->AsFloat();
        const std::string nome = NomeArquivoPeso(pedido);
        std::ifstream arquivo(fs::path(PastaArquivosPeso) / nome);
        db::Transaction t(d);
        try {
            std::string linha;
            int n = 0;
            while (std::getline(arquivo, linha)) {
                ++n;
                if (core::Trim(linha).empty()) continue;
                auto recusa = [&](const std::string& motivo) {
                    ui::MessageDlg("Arquivo " + nome + ", linha " + std::to_string(n) + ": " + motivo +
                                       ". Nenhum peso deste pedido foi importado.",
                                   ui::mtError, {ui::mbOK});
                    core::Abort();
                };
                TLinhaPeso l;
                try {
                    l = LeLinhaPeso(linha);
                } catch (const core::EConvertError& e) {
                    recusa(e.what());
                }
                auto produto = NovaQuery({"SELECT SEQUENCIAL_PRODUTO FROM KORVA_MAT.PRODUTO",
                                          " WHERE LTRIM(CODIGO_PRODUTO,'0') = LTRIM(:CODIGO,'0')"});
                produto->ParamByName("CODIGO")->SetAsString(l.codigoProduto);
                produto->Open();
                if (produto->IsEmpty()) recusa("o produto " + l.codigoProduto + " não existe");
                // An order may hold the product in several items: the boxes fill them in
                // turn, each up to its ordered quantity, the last one taking what is left.
                auto item = NovaQuery(
                    {"SELECT I.SEQUENCIAL_ITEM_PEDIDO FROM KORVA_VEN.ITEM_PEDIDO I",
                     " WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO AND I.SEQUENCIAL_PRODUTO = :PRODUTO",
                     " ORDER BY CASE WHEN (SELECT ROUND(NVL(SUM(L.PESO),0), 3) FROM KORVA_VEN.ITEM_PEDIDO_LOTE L",
                     "                     WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO)",
                     "                    < NVL(I.QUANTIDADE,0) THEN 0 ELSE 1 END,",
                     "          I.SEQUENCIAL_ITEM_PEDIDO"});
                item->ParamByName("PEDIDO")->SetAsFloat(l.pedido);
                item->ParamByName("PRODUTO")->SetValue(produto->FieldByName("SEQUENCIAL_PRODUTO")->Value());
                item->Open();
                if (item->IsEmpty())
                    recusa("o pedido " + std::to_string(static_cast<long long>(l.pedido)) + " não tem o produto " +
                           l.codigoProduto);
                auto ins = NovaQuery(
                    {"INSERT /*PRG#4407*/ INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, "
                     "SEQUENCIAL_ITEM_PEDIDO,",
                     "  ID_LOTE, PESO, NUMERO_CAIXA, DATA_PRODUCAO, SEQUENCIAL_PRODUTO, QUANTIDADE, DATA_MOVIMENTACAO,",
                     "  PESO_EMBALAGEM)",
                     "VALUES (KORVA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL, :SEQUENCIAL_ITEM_PEDIDO, :ID_LOTE, :PESO,",
                     "  :NUMERO_CAIXA, :DATA_PRODUCAO, :SEQUENCIAL_PRODUTO, :QUANTIDADE, :DATA_MOVIMENTACAO, "
                     ":PESO_EMBALAGEM)"});
                ins->ParamByName("SEQUENCIAL_ITEM_PEDIDO")
                    ->SetValue(item->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->Value());
                ins->ParamByName("ID_LOTE")->SetAsString(l.idLote);
                ins->ParamByName("PESO")->SetAsFloat(l.peso);
                ins->ParamByName("NUMERO_CAIXA")->SetAsString(l.numeroCaixa);
                ins->ParamByName("DATA_PRODUCAO")->SetAsDateTime(l.producao);
                ins->ParamByName("SEQUENCIAL_PRODUTO")->SetValue(produto->FieldByName("SEQUENCIAL_PRODUTO")->Value());
                ins->ParamByName("QUANTIDADE")->SetAsFloat(l.quantidade);
                ins->ParamByName("DATA_MOVIMENTACAO")->SetAsDateTime(core::Now());
                ins->ParamByName("PESO_EMBALAGEM")->SetAsFloat(l.pesoEmbalagem);
                ins->ExecSQL();
            }
            Label3->SetCaption("Atualizando dados nos pedidos...");
            auto atualiza =
                NovaQuery({"BEGIN", "  FOR I IN (SELECT SEQUENCIAL_ITEM_PEDIDO FROM KORVA_VEN.ITEM_PEDIDO",
                           "             WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO) LOOP",
                           "    UPDATE KORVA_VEN.ITEM_PEDIDO SET EXPEDIDO = 1",
                           "     WHERE SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO;",
                           "    KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(I.SEQUENCIAL_ITEM_PEDIDO);",
                           "  END LOOP;", "END;"});
            atualiza->ParamByName("SEQUENCIAL_PEDIDO")->SetAsFloat(pedido);
            atualiza->ExecSQL();
            t.Commit();
        } catch (...) {
            Label3->SetCaption("");
            throw;
        }
    }
    Label3->SetCaption("");
    Q_Item_Pedido->Close();
    Q_Item_Pedido->Open();
    grdFamiliaGrupo->FullExpand();
}

// ---- weighing ---------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::btn_pesagemClick(ui::Component*) {
    if (DBEdit13->CanFocus()) DBEdit13->SetFocus();
    Variant escolhida = PesquisaComCodigos(
        "SELECT /*PRG #7918*/ p.placa \"Placa\", p.uf_placa \"UF\", p.id_pesagem \"Pesagem\", "
        "p.data_tara \"Data Pesagem Tara\", p.observacao \"Observação\" "
        "FROM korva_pec.pesagem p, korva_pec.categoria_pesagem c "
        "WHERE c.id_categoria_pesagem(+) = p.id_categoria_pesagem AND p.codigo_empresa = :empresa_pesagem"
        " and nvl(p.tara,0) > 0 and nvl(p.cancelado,0)  = 0 "
        " and P.DATA_CRIACAO BETWEEN trunc(SYSDATE) - 3 AND trunc(SYSDATE) + 1 "
        " order by p.id_pesagem desc ",
        {{"empresa_pesagem", Variant(R("CODIGO_EMPRESA")->AsFloat())}}, 3, 1, 3);
    if (escolhida.IsNull()) return;
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    R("ID_PESAGEM")->SetAsFloat(escolhida.AsFloat());
    DBEdit13Exit(DBEdit13);
}

void TF_Faturamento_Detalhe_Romaneio::DBEdit13Exit(ui::Component*) {
    if (R("ID_PESAGEM")->IsNull()) {
        DBEdit1->SetEnabled(true);
        cmbUF->SetEnabled(true);
        return;
    }
    std::string mensagens;
    std::string motivo = ValidaPesagem(mensagens, double(contexto_.romaneio), R("ID_PESAGEM")->AsFloat());
    if (!motivo.empty()) {
        ui::MessageDlg(motivo, ui::mtWarning, {ui::mbOK});
        if (DBEdit13->CanFocus()) DBEdit13->SetFocus();
        core::Abort();
    }
    auto q = NovaQuery(
        {"SELECT placa, uf_placa FROM korva_pec.pesagem", " WHERE id_pesagem = :id_pesagem AND NVL(cancelado,0) = 0"});
    q->ParamByName("id_pesagem")->SetAsFloat(R("ID_PESAGEM")->AsFloat());
    q->Open();
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    R("PLACA_VEICULO")->SetValue(q->IsEmpty() ? db::Value() : q->FieldByName("placa")->Value());
    R("UF_PLACA")->SetValue(q->IsEmpty() ? db::Value() : q->FieldByName("uf_placa")->Value());
    if (core::Trim(R("PLACA_VEICULO")->AsString()).empty()) {
        ui::MessageDlg("Id da Pesagem não localizado! Verifique as Pesagens efetuadas no Balanção!", ui::mtWarning,
                       {ui::mbOK});
        core::Abort();
    }
    DBEdit1->SetEnabled(core::Trim(R("PLACA_VEICULO")->AsString()).empty());
    cmbUF->SetEnabled(core::Trim(R("UF_PLACA")->AsString()).empty());
}

void TF_Faturamento_Detalhe_Romaneio::DBEdit13KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == 114) btn_pesagem->Click();
}
