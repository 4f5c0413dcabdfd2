// Renders the supplier-XML import window over the fixtures, as a real window (offscreen Qt),
// one PNG each into the folder given:
//   korva_xmlimport_screenshots DIR
// The NF-e of three items after the entry category filled its grid, and the CT-e of three
// components with the documents it carries, the NF-e under a category of remittance returns;
// the same for the older layouts' window. Exits 1 when a window could not be shown or saved.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>

#include "platform/ui/Application.h"
#include "platform/ui_qt/QtUi.h"
#include "platform/ui_qt/tests/QtTestSupport.h"
#include "purchasing/xmlimport/U_Dados_XML_Novo.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "purchasing/xmlimport/U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"
#include "testing/supplier_xml/BaseImportacao.h"
#include "testing/supplier_xml/DocumentosTeste.h"

namespace {

class Telas : protected xmlimport_teste::BaseImportacao {
public:
    Telas() { Cadastros(); }

    template <class Janela = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>
    bool Foto(const std::string& dir, const char* arquivo, const char* especie, const char* categoria,
              const char* png) {
        std::unique_ptr<Janela> f(new Janela(ui::Application));
        f->CodigoEmpresa = 1;
        f->UfEmpresa = "MS";
        f->nEspecie = especie;
        f->XMLDocument1 = xmlimport_teste::Fixture(arquivo);
        f->ExecutaWS(especie);
        f->Show();
        f->edt_Data->SetDate(core::EncodeDate(2024, 3, 18));
        f->edt_CategoriaEntrada->SetText(categoria);
        f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
        qt_test::Pump();
        const std::string path = (std::filesystem::path(dir) / png).string();
        if (!ui_qt::SaveScreenshot(*f, path)) return false;
        std::printf("%s\n", path.c_str());
        return true;
    }
    // The boxes a category asks for in the purchase orders' place: an expense contract's
    // instalment, and a return's bulletins with the financial rule.
    bool FotoVinculos(const std::string& dir) {
        t.Insert("KORVA_MAT.CATEGORIA_NOTA_ENTRADA",
                 {{"NUMERO_CATEGORIA", 11}, {"DESCRICAO", "DESPESAS DE CONTRATO"}, {"CONTRATO_DESPESA", 1}});
        t.Insert("KORVA_MAT.CATEGORIA_NOTA_ENTRADA",
                 {{"NUMERO_CATEGORIA", 13}, {"DESCRICAO", "DEVOLUCAO DE VENDA"}, {"SOLICITAR_BOLETIM_OCORRENCIA", 1}});
        t.Exec(
            "INSERT INTO KORVA.CONFIG_KORVA (INICIO_NOVA_DEV_FINANCEIRA) VALUES (TO_DATE('01/01/2024', 'DD/MM/YYYY'))");
        return Foto(dir, "nfe400_tres_itens.xml", "NFE", "11", "importacao-xml-contrato.png") &&
               Foto(dir, "nfe400_tres_itens.xml", "NFE", "13", "importacao-xml-boletim.png");
    }
    // A category that records the returns of storage remittances: the rows' "Nota Remessa"
    // column, the boxes' row naming its remittance 7001.
    bool FotoRemessa(const std::string& dir) {
        t.Insert("KORVA_MAT.CATEGORIA_NOTA_ENTRADA", {{"NUMERO_CATEGORIA", 14}, {"DESCRICAO", "RETORNO DE ARMAZENAGEM"},
                                                      {"REALIZAR_APONTAMENTO_RET_REM", 1}});
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 61}, {"DESCRICAO", "REMESSA PARA ARMAZEM"},
                                                {"REMESSA_ARMAZENAGEM", 1}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 30}, {"ID_ENTIDADE", 501}});
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 501}, {"CODIGO_PRODUTO", "501"}, {"CODIGO_MATERIAL", 1001}});
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 81}, {"NOTA_SAIDA", 7001}, {"SITUACAO", "I"},
                                          {"CODIGO_CLIENTE", 30}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 61}, {"CODIGO_EMPRESA", 1},
                                          {"DATA_SAIDA", core::EncodeDate(2024, 3, 4)}});
        t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", 1}, {"SEQUENCIAL_NOTA_SAIDA", 81},
                                                  {"SEQUENCIAL_PRODUTO", 501}, {"QUANTIDADE", 100}});
        std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> f(new TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(ui::Application));
        f->CodigoEmpresa = 1;
        f->UfEmpresa = "MS";
        f->nEspecie = "NFE";
        f->XMLDocument1 = xmlimport_teste::Fixture("nfe400_tres_itens.xml");
        f->ExecutaWS("NFE");
        f->Show();
        f->edt_Data->SetDate(core::EncodeDate(2024, 3, 18));
        f->edt_CategoriaEntrada->SetText("14");
        f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
        f->RxMemoryData->First();
        f->RxMemoryData->Edit();
        f->RxMemoryData->FieldByName("NotaRemessa")->SetAsInteger(7001);
        f->RxMemoryData->Post();
        qt_test::Pump();
        const std::string path = (std::filesystem::path(dir) / "importacao-xml-remessa.png").string();
        if (!ui_qt::SaveScreenshot(*f, path)) return false;
        std::printf("%s\n", path.c_str());
        return true;
    }
    // The supplier's tape is the company's 1003: the NF-e 3.10's two rows both mapped, so the
    // merge of its order references, which revalidates every row, shows no box.
    void MapeiaFita() {
        t.Insert("KORVA_MAT.MATERIAL_FORNECEDOR",
                 {{"CODIGO_FORNECEDOR", 10}, {"CODIGO_MATERIAL_FORNECEDOR", "FT-ADES"}, {"CODIGO_MATERIAL", 1003}});
    }
    // The advance dialog over two open advances of the NF-e's supplier, one selected.
    bool FotoAdiantamentos(const std::string& dir) {
        t.Exec("UPDATE KORVA_MAT.FORNECEDOR SET RAZAO_SOCIAL = 'EMBALAGENS SERRA AZUL LTDA' WHERE CODIGO_FORNECEDOR = 10");
        for (auto [seq, valor, baixa] : {std::tuple<int, const char*, const char*>{1, "300", "TO_DATE('05/03/2024', 'DD/MM/YYYY')"},
                                         {2, "120.5", "NULL"}})
            t.Exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, CODIGO_EMPRESA, VALOR, ORIGEM,"
                   " CODIGO_FORNECEDOR, DATA_EMISSAO, DATA_VENCIMENTO, DATA_BAIXA) VALUES (" + std::to_string(seq) +
                   ", 'AD-" + std::to_string(seq) + "', 1, " + valor + ", 'A', 10, TO_DATE('01/03/2024', 'DD/MM/YYYY'),"
                   " TO_DATE('10/03/2024', 'DD/MM/YYYY'), " + baixa + ")");
        xmlimport::TitulosImportacao titulos;
        std::unique_ptr<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3> f(ui::detail::FinishCreate(
            new TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3(ui::Application, titulos, "02711845000110", 1)));
        f->rVALOR_TOTAL = xmlimport_teste::R("1954.20");
        f->AbreTitulos();
        f->Show();
        f->Q_Titulo_Adiantamento->First();
        f->DBGrid1->SelectRow(f->Q_Titulo_Adiantamento->GetBookmark(), true);
        qt_test::Pump();
        const std::string path = (std::filesystem::path(dir) / "importacao-xml-adiantamentos.png").string();
        if (!ui_qt::SaveScreenshot(*f, path)) return false;
        std::printf("%s\n", path.c_str());
        return true;
    }
    // The source window in CT-e folder mode, its folders typed.
    bool FotoDados(const std::string& dir) {
        std::unique_ptr<TF_Dados_XML_Novo> f(new TF_Dados_XML_Novo(ui::Application));
        f->Show();
        f->RGPTIPO->SetItemIndex(1);
        f->RGPTIPOClick(f->RGPTIPO);
        f->RGTipoImportacao->SetItemIndex(1);
        f->RGTipoImportacaoClick(f->RGTipoImportacao);
        f->edt_ChaveAcesso->SetText("/srv/xml/entrada");
        f->edtChaveAcesso->SetText("50240301543298000149570010000045801246813599");
        f->edtCaminhoBackup->SetText("/srv/xml/importados");
        qt_test::Pump();
        const std::string path = (std::filesystem::path(dir) / "dados-xml-pasta.png").string();
        if (!ui_qt::SaveScreenshot(*f, path)) return false;
        std::printf("%s\n", path.c_str());
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string dir = argc > 1 ? argv[1] : ".";
    std::filesystem::create_directories(dir);
    QApplication app(argc, argv);
    if (!ui_qt::Install()) {
        std::fprintf(stderr, "renderer not installed\n");
        return 1;
    }
    Telas telas;
    if (!telas.Foto(dir, "nfe400_tres_itens.xml", "NFE", "5", "importacao-xml-nfe.png")) return 1;
    if (!telas.Foto(dir, "cte300_tres_componentes.xml", "CTE", "6", "importacao-xml-cte.png")) return 1;
    // The older layouts' window: an NF-e 3.10 with its order memo, a CT-e 2.00 with its documents.
    using V2 = TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo;
    telas.MapeiaFita();
    if (!telas.Foto<V2>(dir, "nfe310_dois_itens.xml", "NFE", "5", "importacao-xml-v2-nfe.png")) return 1;
    if (!telas.Foto<V2>(dir, "cte200_duas_nfe.xml", "CTE", "6", "importacao-xml-v2-cte.png")) return 1;
    using Antiga = TF_Nota_Entrada_DE_PARA_Produtos;
    if (!telas.Foto<Antiga>(dir, "nfe200_dois_itens.xml", "NFE", "5", "importacao-xml-antiga-nfe.png")) return 1;
    if (!telas.Foto<Antiga>(dir, "cte104_tres_documentos.xml", "CTE", "6", "importacao-xml-antiga-cte.png")) return 1;
    // Before the advances, which every later load of the NF-e would offer.
    if (!telas.FotoVinculos(dir)) return 1;
    if (!telas.FotoRemessa(dir)) return 1;
    if (!telas.FotoAdiantamentos(dir)) return 1;
    if (!telas.FotoDados(dir)) return 1;
    return 0;
}
