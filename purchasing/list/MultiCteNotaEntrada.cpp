/*
 * Turns one CT-e row into a purchase invoice by checking the company's setup and the XML, then
 * driving an import window without a user. ImportaDocumentoMultiCte runs the checks in a fixed
 * order; a refused check writes its reason to the document's row and returns false. A document
 * that passes is packed into a PedidoImportacao and handed to a callback, for which
 * JanelasImportacao supplies the real windows. While that callback runs, ManipuladorErroMultiCte
 * also sends the application's unhandled errors to the same row.
 */
#include "purchasing/list/MultiCteNotaEntrada.h"

#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "purchasing/EstadoImportacao.h"
#include "purchasing/list/MultiCteNotaEntrada.sql.h"
#include "purchasing/xmlimport/ConfereDocumentoFornecedor.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "purchasing/xmlimport/U_RegraImpostoEntrada.h"
#include "shell/GlobalSessao.h"

namespace multicte {

namespace {

constexpr const char* kVersaoNaoSuportada = "Versão de XML não suportada! Apenas permitida versão 4.00 do layout da NFe!";

// Null reads as 0, and the import's checks take 0 as "not configured".
std::int64_t Inteiro(const db::Field* f) { return f->IsNull() ? 0 : f->AsInteger(); }
// Cuts the time of day off a date: 45000.75 becomes 45000, so two moments of one day compare as
// equal.
double Dia(double t) { return static_cast<double>(static_cast<std::int64_t>(t)); }

// The window's header as the tab fills it: both dates the CT-e's issue date, then its category.
template <class Janela>
void DatasECategoria(Janela& w, const PedidoImportacao& p) {
    // Without an issue date both edits keep what the window's own loading put in them.
    if (p.documento->emissao) {
        w.edt_DataEmi->SetDate(*p.documento->emissao);
        w.edt_Data->SetDate(*p.documento->emissao);
    }
    w.edt_CategoriaEntrada->SetText(std::to_string(p.categoria));
    // No user leaves the field here, so its exit handler is called by hand after the text is set.
    w.edt_CategoriaEntradaExit(w.edt_CategoriaEntrada);
}

}  // namespace

bool DocumentoMultiCte::Complementar() const { return core::UpperCase(tipo) == "MULTICTE COMPLEMENTAR"; }

ParametroMultiCte LeParametroMultiCte(std::int64_t empresa) {
    auto q = NovaQuery(MultiCteNotaEntrada_sql::Q_ParametroMultiCte);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    q->Open();
    ParametroMultiCte p;
    // No parameter row gives a struct of zeros, which the import then refuses at the category
    // check.
    if (q->IsEmpty()) return p;
    p.categoria = Inteiro(q->FieldByName("MULTICTE_CATEGORIA"));
    p.categoriaComplementar = Inteiro(q->FieldByName("MULTICTE_COMP_CATEGORIA"));
    p.contaContabil = Inteiro(q->FieldByName("MULTICTE_CONTA_CONTABIL"));
    p.objetoCusto = Inteiro(q->FieldByName("MULTICTE_OBJETO_CUSTO"));
    p.conta = Inteiro(q->FieldByName("CONTA"));
    p.possuiCentroCusto = static_cast<int>(Inteiro(q->FieldByName("POSSUI_CENTRO_CUSTO")));
    p.descricaoConta = q->FieldByName("DESCR_CONTA_CONTABIL_MC")->AsString();
    p.descricaoObjetoCusto = q->FieldByName("DESCR_OBJETO_CUSTO_MC")->AsString();
    return p;
}

void GravaLogErroMultiCTE(const DocumentoMultiCte& d, const std::string& mensagem) {
    // The two document types are updated by different statements, both finding the row by its
    // integration protocol.
    auto q = NovaQuery(d.Complementar() ? MultiCteNotaEntrada_sql::GravaLogErroMultiCTEComplementar
                                        : MultiCteNotaEntrada_sql::GravaLogErroMultiCTE);
    db::Param* p = q->ParamByName("CTE_LOG_ERROS");
    // The type is set before the value so that a cleared parameter still goes out as a null
    // string. A longer text is cut to its first 4000 bytes.
    p->SetDataType(db::FieldType::String);
    if (mensagem.empty()) p->Clear();
    else p->SetAsString(mensagem.substr(0, 4000));
    q->ParamByName("PROTOCOLO_INTEGRACAO")->SetAsInteger(d.protocolo);
    q->ExecSQL();
}

// The previous handler is saved in the initializer, before the body replaces it. The lambda holds
// its own copy of the document, so it does not depend on the caller's object.
ManipuladorErroMultiCte::ManipuladorErroMultiCte(const DocumentoMultiCte& d) : anterior_(ui::Application->OnException) {
    ui::Application->OnException = [d](ui::Component*, const std::exception& e) {
        try {
            GravaLogErroMultiCTE(d, e.what());
        } catch (...) {
            // A handler that fails takes the program down; the row keeps its last error.
        }
    };
}

ManipuladorErroMultiCte::~ManipuladorErroMultiCte() { ui::Application->OnException = anterior_; }

// The returned function holds just the owner. Its windows live in a unique_ptr, so each one is
// destroyed when the call ends, also after an exception, and does not wait for the owner to go.
AbreJanelaMultiCte JanelasImportacao(ui::Component* dono) {
    return [dono](const PedidoImportacao& p) {
        // The invoice and item forms raise instead of asking while this is set.
        struct Silencio {
            // Declared before the window, so it is destroyed after it: the flag is still set while
            // the window is torn down.
            Silencio() { compras::ImportacaoMultiCTe = true; }
            ~Silencio() { compras::ImportacaoMultiCTe = false; }
        } silencio;
        const DocumentoMultiCte& d = *p.documento;
        // Only "3.00" is tested; whatever else arrives takes the second window, so the caller must
        // have limited the versions beforehand.
        if (p.versao == "3.00") {
            auto w = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(dono);
            w->CodigoEmpresa = p.empresa;
            w->UfEmpresa = p.ufEmpresa;
            w->nChaveAcesso = d.chave;
            w->nEspecie = "CTE";
            w->vImportacaoSilenciosa = true;
            w->MultiCte_CONTA = p.parametro.contaContabil;
            w->MultiCte_OBJETO_CUSTO = p.parametro.objetoCusto;
            w->XMLDocument1 = d.xml;
            w->ExecutaWS("CTE");
            w->HabilitaDesabilitaImpostoEntradaAutomatico();
            w->CarregaDadosNotaFiscal();
            // Runs after the loading steps and before the save, so that the document's dates and
            // the chosen category are the values saved.
            DatasECategoria(*w, p);
            w->B_GravaClick(w->B_Grava);
            return;
        }
        auto w = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo>(dono);
        w->CodigoEmpresa = p.empresa;
        w->UfEmpresa = p.ufEmpresa;
        w->nChaveAcesso = d.chave;
        w->nEspecie = "CTE";
        w->XMLDocument1 = d.xml;
        w->ExecutaWS("CTE");
        w->FormShowImportacao(w.get());
        DatasECategoria(*w, p);
        w->B_GravaClick(w->B_Grava);
    };
}

bool ImportaDocumentoMultiCte(const DocumentoMultiCte& d, std::int64_t empresa, const std::string& ufEmpresa,
                              const AbreJanelaMultiCte& abre, const std::function<void(const std::string&)>& log) {
    try {
        // Clears the error of an earlier attempt first, so what the row shows afterwards belongs
        // to this one.
        GravaLogErroMultiCTE(d, "");
        if (!UtilizaImpostoEntradaAutomatico()) {
            GravaLogErroMultiCTE(
                d, "É necessário ativar as Regras de Imposto Automático para realizar a importação do Multi Cte");
            return false;
        }
        const Variant inicio = InicioImpostoEntradaAutomatico();
        // Whole days are compared: with a start of 45000.5, a CT-e issued at 45000.2 passes and
        // one at 44999.9 is refused. A missing issue date or start date skips the check.
        if (d.emissao && !inicio.IsNull() && Dia(*d.emissao) < Dia(inicio.AsFloat())) {
            GravaLogErroMultiCTE(
                d, "Data de Emissão é \"anterior\" a data de ativação das Regras de Imposto Automático");
            return false;
        }
        const ParametroMultiCte p = LeParametroMultiCte(empresa);
        const std::int64_t categoria = d.Complementar() ? p.categoriaComplementar : p.categoria;
        if (categoria == 0) {
            GravaLogErroMultiCTE(d, "Não foi configurado uma \"Categoria de Entrada\" para a importação do Multi Cte!\r"
                                    "Verifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> \"Categoria CTe\".");
            return false;
        }
        if (p.contaContabil == 0) {
            GravaLogErroMultiCTE(d, "Não foi configurado uma \"Conta Contábil\" para a importação do Multi Cte!\r"
                                    "Verifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> Distribuição "
                                    "Financeira -> \"Conta Contábil\".");
            return false;
        }
        // The cost object is demanded only where the company works with cost centres (the flag is
        // exactly 1).
        if (p.possuiCentroCusto == 1 && p.objetoCusto == 0) {
            GravaLogErroMultiCTE(d, "Não foi configurado um \"Objeto de Custo\" para a importação do Multi Cte!\r"
                                    "Verifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> Distribuição "
                                    "Financeira -> \"Objeto de Custo\".");
            return false;
        }
        if (core::Trim(d.xml).empty()) {
            GravaLogErroMultiCTE(d, "Erro ao importar XML do CTe: Chave de Acesso: " + d.chave + " não encontrada!");
            return false;
        }
        // The layout picks the window; every document passes the checks before it reaches one.
        std::string versao;
        try {
            versao = xmlimport::LeDocumentoFornecedor(d.xml, xmlimport::Especie::CTe).versao;
            if (versao != "3.00" && versao != "4.00") {
                if (log) log(std::string(kVersaoNaoSuportada) + " Chave de Acesso: " + d.chave);
                // Caught just below, so an unsupported version is stored with the same prefix and
                // access key as a failed check of the document.
                throw core::Exception(kVersaoNaoSuportada);
            }
            xmlimport::ConfereDocumentoFornecedor(
                d.xml, xmlimport::Especie::CTe, empresa, d.chave,
                versao == "3.00" ? xmlimport::Geracao::Atual : xmlimport::Geracao::Anterior);
        } catch (const std::exception& e) {
            GravaLogErroMultiCTE(d, "Erro ao importar XML: " + std::string(e.what()) + " - Chave de Acesso: " + d.chave);
            return false;
        }
        PedidoImportacao pedido;
        // A pointer to the caller's document: the request must not be kept beyond this call.
        pedido.documento = &d;
        pedido.empresa = empresa;
        pedido.ufEmpresa = ufEmpresa;
        pedido.versao = versao;
        pedido.categoria = categoria;
        pedido.parametro = p;
        // Installed just before the window opens. If the callback raises, unwinding puts the old
        // handler back before the catch below stores the message.
        ManipuladorErroMultiCte manipulador(d);
        abre(pedido);
        return true;
    } catch (const std::exception& e) {
        GravaLogErroMultiCTE(d, e.what());
        return false;
    }
}

DocumentoMultiCte DocumentoDaLinha(db::Query& q) {
    DocumentoMultiCte d;
    d.tipo = q.FieldByName("TIPO")->AsString();
    d.id = Inteiro(q.FieldByName("ID_ITEM_MULTICTE"));
    d.protocolo = Inteiro(q.FieldByName("PROTOCOLO_INTEGRACAO"));
    d.chave = q.FieldByName("CTE_CHAVE_ACESSO")->AsString();
    d.numero = q.FieldByName("CTE_NUMERO")->AsString();
    d.xml = q.FieldByName("CTE_XML")->AsString();
    if (!q.FieldByName("CTE_DATA_EMISSAO")->IsNull()) d.emissao = q.FieldByName("CTE_DATA_EMISSAO")->AsDateTime();
    return d;
}

}  // namespace multicte
