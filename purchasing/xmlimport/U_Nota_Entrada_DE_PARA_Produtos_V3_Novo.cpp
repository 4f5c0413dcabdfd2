#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

#include "platform/core/DateTime.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/EstadoImportacao.h"
#include "purchasing/invoice/FechamentoNota.h"
#include "purchasing/xmlimport/ConfereDocumentoFornecedor.h"
#include "purchasing/xmlimport/DanfeImportacao.h"
#include "purchasing/xmlimport/JanelaImportacao.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.sql.h"
#include "purchasing/xmlimport/U_RegraImpostoEntrada.h"
#include "shell/GlobalArquivos.h"
#include "shell/GlobalSessao.h"

namespace sql = U_Nota_Entrada_DE_PARA_Produtos_V3_Novo_sql;

TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = nullptr;

namespace {

using xmlimport::Especie;
using xmlimport::NumeroInteiro;

}  // namespace

TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(ui::Component* AOwner)
    : TF_DetailGrid5(AOwner) {
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo_Componentes::CriaComponentes(this);
    TF_DetailGrid5::FormCreate(this);
    B_Grava->SetCaption("&Importar");
    B_Novo->SetCaption("&Imprimir Divergencias");
    B_Novo->SetVisible(false);
    FirstTabField = edt_Data;
    B_Grava->OnClick = [this](ui::Component* s) { B_GravaClick(s); };
    OnShow = [this](ui::Component* s) { FormShowImportacao(s); };
    DefineCampos();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::DefineCampos() {
    xmlimport::DefineTabelasImportacao(*RxMemoryData, *RxMTitulos, *RxMemoryDocRelacionados, true);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::FormShowImportacao(ui::Component* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    HabilitaDesabilitaImpostoEntradaAutomatico();
    // Opened without a document (nothing to import yet) it shows its empty grid.
    if (!core::Trim(XMLDocument1).empty()) CarregaDadosNotaFiscal();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ExecutaWS(const std::string& sEspecie) {
    doc_ = xmlimport::LeDocumentoJanela(XMLDocument1, sEspecie, CNPJEmitente, CNPJDestinatario);
    lido_ = true;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CarregaDadosNotaFiscal() {
    vTipoDocumento = nEspecie != "NFE" ? "CTe" : "NFe";
    const Especie especie = vTipoDocumento == "NFe" ? Especie::NFe : Especie::CTe;
    // Nothing of a document is taken before it passes every check for this company.
    doc_ = xmlimport::ConfereDocumentoFornecedor(XMLDocument1, especie, CodigoEmpresa, nChaveAcesso);
    lido_ = true;
    Confere = false;
    edt_CategoriaEntrada->SetText("");
    edt_DataEmi->Clear();
    cxGrid1DBBandedTableView1->SetHeight(especie == Especie::CTe ? 210 : 262);
    RxMemoryData->EmptyTable();
    grade_ = {};

    btnPreview->SetVisible(especie == Especie::NFe);
    grpDocReferenciados->SetVisible(especie == Especie::CTe);

    emitente_ = xmlimport::BuscaEmitente(codigo_fornecedor, CNPJEmitente);
    codigo_fornecedor = emitente_.codigoFornecedor;
    L_Remetente->SetCaption(emitente_.nome);

    if (const auto emissao = xmlimport::DataDocumento(doc_.emissao)) {
        edt_DataEmi->SetDate(*emissao);
        edt_DataEmi->SetEnabled(false);
    } else {
        edt_DataEmi->SetEnabled(true);
    }

    auto uf = NovaQuery(sql::Q_UfEmpresa);
    uf->ParamByName("CODIGO_EMPRESA")->SetAsInteger(CodigoEmpresa);
    uf->Open();
    UfDestinatario = uf->IsEmpty() ? std::string() : uf->Fields(0)->AsString();
    L_Documento->SetCaption(doc_.numero);
    L_Valor->SetCaption(doc_.total.Texto());

    titulos_ = {};
    xmlimport::GeraParcelas(titulos_, doc_, emitente_.codigoFornecedor, emitente_.nome, std::nullopt);
    MostraTitulos();

    xmlimport::MostraDocumentosRelacionados(*RxMemoryDocRelacionados, doc_, CodigoEmpresa);
    Confere = true;
    RegraPreenchimento();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::MostraTitulos() {
    xmlimport::MostraTitulos(*RxMTitulos, titulos_, true);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::MostraLinhas() { xmlimport::MostraLinhas(*RxMemoryData, grade_); }

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RegraPreenchimento() {
    lbPreenchimento->SetVisible(edt_Data->IsEmpty() || NumeroInteiro(edt_CategoriaEntrada->Text()) == 0);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::HabilitaDesabilitaImpostoEntradaAutomatico() {
    vImpostoEntradaAutomatico = xmlimport::DecideImpostoAutomatico(*edt_Data, false);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edt_CategoriaEntradaChange(ui::Component*) { RegraPreenchimento(); }

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edt_DataPropertiesChange(ui::Component*) {
    RegraPreenchimento();
    HabilitaDesabilitaImpostoEntradaAutomatico();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edt_CategoriaEntradaExit(ui::Component*) {
    const std::int64_t categoria = NumeroInteiro(edt_CategoriaEntrada->Text());
    auto q = NovaQuery(sql::q_CategoriaEntrada);
    q->ParamByName("SEQUENCIAL_CATEGORIA_ENTRADA")->SetAsInteger(categoria);
    q->Open();
    lblCategoria->SetCaption(q->IsEmpty() ? std::string() : q->FieldByName("DESCRICAO")->AsString());
    if (categoria > 0) {
        if (q->IsEmpty()) {
            if (!vImportacaoSilenciosa && Visible()) edt_CategoriaEntrada->SetFocus();
            throw xmlimport::EDocumentoFornecedor("Categoria de entrada não cadastrada");
        }
        SeqCategoriaEntrada = Variant(static_cast<double>(categoria));
        if (old_Categoria == 0 && lido_) {
            old_Categoria = categoria;
            xmlimport::ContextoLinhas c;
            c.empresa = CodigoEmpresa;
            c.categoria = categoria;
            c.ufEmpresa = UfEmpresa;
            c.ufDestinatario = UfDestinatario;
            c.dataEntrada = edt_Data->Date();
            c.automatico = vImpostoEntradaAutomatico;
            c.emitente = emitente_;
            c.cnpjEmitente = CNPJEmitente;
            // The rows written before a refusal stay in the grid, as the refusal leaves them.
            try {
                xmlimport::BuscaDeParaCategoria(grade_, doc_, c);
            } catch (...) {
                MostraLinhas();
                throw;
            }
            MostraLinhas();
        }
    }
    RegraPreenchimento();
    HabilitaDesabilitaImpostoEntradaAutomatico();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnPreviewClick(ui::Component*) {
    if (!ManagerEdoc) throw xmlimport::EDocumentoFornecedor("O servidor de documentos não está configurado.");
    AbreArquivo(xmlimport::BaixaDanfe(*ManagerEdoc, nChaveAcesso));
}

xmlimport::DadosImportacao TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::DadosGravacao() const {
    xmlimport::DadosImportacao d = xmlimport::DadosDaJanela(
        {XMLDocument1, nChaveAcesso, vTipoDocumento, CodigoEmpresa, UfDestinatario.empty() ? UfEmpresa : UfDestinatario, edt_Data, edt_DataEmi,
         edt_CategoriaEntrada->Text(), vImpostoEntradaAutomatico},
        emitente_, titulos_, grade_, *RxMemoryData);
    d.silenciosa = vImportacaoSilenciosa;
    return d;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::B_GravaClick(ui::Component*) {
    const std::int64_t categoria = NumeroInteiro(edt_CategoriaEntrada->Text());
    if (categoria != 0) SeqCategoriaEntrada = Variant(static_cast<double>(categoria));
    xmlimport::DadosImportacao d = DadosGravacao();
    d.confirma = xmlimport::ConfirmaImportacao;
    // The purchase-invoice entry's closing, told that an import wrote the invoice.
    d.confere = [](std::int64_t nota) {
        compras::vImportandoXML = true;
        compras::SequenceNotaEntradaImportacao = static_cast<double>(nota);
        const std::string inventario = compras::RecusaInventario(nota, "Fechar");
        if (!inventario.empty()) throw core::Exception(inventario);
        compras::FechaNota(nota);
    };
    const xmlimport::ResultadoImportacao r = xmlimport::GravaImportacao(d);
    SequencialGravado = r.sequencialNota;
    compras::vImportacaoInconsistente = r.inconsistente;
    if (!vImportacaoSilenciosa)
        ui::MessageDlgCaption(r.inconsistente ? "Atenção" : "Informação", r.mensagem,
                              r.inconsistente ? ui::mtWarning : ui::mtInformation, {ui::mbOK}, ui::mbOK);
    if (Visible()) SetModalResult(ui::mrOk);
}
