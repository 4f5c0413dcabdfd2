/*
 * Builds the context each window needs from the order list's current state, then shows that window
 * modally and releases it. The list stays the owner and must outlive the window, since the
 * load-assignment callbacks go back to it. Every opener publishes the window in its global pointer
 * while it is shown and clears the pointer before the window is destroyed, on the normal path and
 * on an exception.
 */
#include "orders/lista/U_Janelas.h"

#include <memory>
#include <type_traits>

#include "orders/lista/U_DigitacaoPedido.h"
#include "platform/core/Format.h"
#include "platform/ui/Make.h"
#include "shell/GlobalSessao.h"

namespace pedidos {

namespace {

// What the list hands a load-assignment window: its company, the period of its last
// search, the searched team or region, the user's rights and its two load-list checks.
TContextoAtribuicaoCarga ContextoCarga(TF_DigitacaoPedido* lista, bool caixasDeData) {
    TContextoAtribuicaoCarga c;
    c.empresa = lista->EmpresaEscolhida();
    if (caixasDeData) {
        // The loading-order window takes the period of the list's date boxes.
        c.data = lista->Data->Date();
        c.dataFinal = lista->DataFinal->Date();
    } else if (lista->MainTable->Active()) {
        // Takes the period bound to the open query, not the date boxes, which may have been
        // changed since that search.
        c.data = lista->MainTable->ParamByName("DATA")->AsDateTime();
        c.dataFinal = lista->MainTable->ParamByName("DATA_FINAL")->AsDateTime();
    } else {
        c.data = c.dataFinal = core::Date();
    }
    c.eqpVenda = lista->EqpVenda();
    const std::string regiao = lista->RegVenda();
    // Empty text and text that is not a number both become 0.
    c.regVenda = regiao.empty() ? 0 : core::StrToIntDef(regiao, 0);
    // Runs before the two rights are read from Q_VerificaPermissao.
    lista->BuscaPermissaoUsuario();
    c.alterarPedidos = lista->Q_VerificaPermissao->FieldByName("ALTERAR_PEDIDOS")->AsInteger();
    c.visualizaPedidosUsuario = lista->Q_VerificaPermissao->FieldByName("VISUALIZA_PEDIDOS_USUARIO")->AsInteger();
    // The callback fills usuario and data only when the customer is accepted; on false the
    // caller's values stay untouched.
    c.validaCliente = [lista](std::int64_t cliente, std::int64_t empresa, std::string& usuario,
                              core::TDateTime& data) {
        if (!lista->validaClienteInadimplenteRomaneio(cliente, empresa)) return false;
        usuario = lista->usuarioInclusaoRomaneio;
        data = lista->dataInclusaoRomaneio;
        return true;
    };
    c.validaFrete = [lista](std::int64_t romaneio) { return lista->ValidaTipoFretePedidoRomaneio(romaneio); };
    return c;
}

template <class T>
T* Cria(TF_DigitacaoPedido* lista) {
    // The window type decides at compile time where the period comes from.
    return new T(lista, ContextoCarga(lista, std::is_same_v<T, TF_AdicionaPedidoRomaneioCarregamento>));
}

template <class T>
void AbreCarga(T*& variavel, TF_DigitacaoPedido* lista, bool restringe) {
    variavel = Cria<T>(lista);
    std::unique_ptr<T> janela(variavel);
    janela->vFiltro_digitacao_pedido = lista->vFiltro_digitacao_pedido;
    if (restringe) {
        // Both statements are changed before ShowModal, so the window already has the restriction
        // when it starts.
        SubstituiNoSQL(janela->Q_PedidosRegiao, "/*FILTRO_PEDIDOS*/", kExisteNaChave2);
        SubstituiNoSQL(janela->Q_PedidosEquipe, "/*FILTRO_PEDIDOS*/", kExisteNaChave2);
    }
    try {
        janela->ShowModal();
    } catch (...) {
        // The exception destroys janela while unwinding, so the global is cleared first and does
        // not dangle.
        variavel = nullptr;
        throw;
    }
    variavel = nullptr;
}

}  // namespace

void AbreAtribuicaoCarga(TF_DigitacaoPedido* lista, bool comOrdemCarregamento, bool restringe) {
    if (comOrdemCarregamento) AbreCarga(F_AdicionaPedidoRomaneioCarregamento, lista, restringe);
    else AbreCarga(F_AdicionaPedidoRomaneio, lista, restringe);
}

void AbreImpressaoPedidos(TF_DigitacaoPedido* lista) {
    TContextoImpressaoPedidos c;
    c.empresa = lista->EmpresaEscolhida();
    c.razaoSocial = RazaoSocialEmpresa(c.empresa);
    const Variant modelo =
        BuscaValor("KORVA_VEN.PARAMETROS", "MODELO_IMPRESSAO_PEDIDO", "CODIGO_EMPRESA", Variant(c.empresa));
    // A company with no print model set gets an empty string.
    c.modelo = modelo.IsNull() ? std::string() : modelo.AsString();
    F_DigitacaoPedidoParametroRelatorio = new TF_DigitacaoPedidoParametroRelatorio(lista, c);
    std::unique_ptr<TF_DigitacaoPedidoParametroRelatorio> janela(F_DigitacaoPedidoParametroRelatorio);
    SubstituiNoSQL(janela->Q_Pedidos, "/*FILTRO*/", kExisteNaChave2);
    try {
        janela->ShowModal();
    } catch (...) {
        F_DigitacaoPedidoParametroRelatorio = nullptr;
        throw;
    }
    F_DigitacaoPedidoParametroRelatorio = nullptr;
}

void AbreConsultaSaldo(TF_DigitacaoPedido* lista) {
    TContextoConsultaSaldo c;
    c.empresa = lista->EmpresaEscolhida();
    // The balance takes the first date box even when the last search used another day.
    c.data = lista->Data->Date();
    c.regVenda = lista->RegVenda();
    c.eqpVenda = lista->EqpVenda();
    F_DigitacaoPedidoConsultaSaldo = new TF_DigitacaoPedidoConsultaSaldo(lista, c);
    std::unique_ptr<TF_DigitacaoPedidoConsultaSaldo> janela(F_DigitacaoPedidoConsultaSaldo);
    try {
        janela->ShowModal();
    } catch (...) {
        F_DigitacaoPedidoConsultaSaldo = nullptr;
        throw;
    }
    F_DigitacaoPedidoConsultaSaldo = nullptr;
}

}  // namespace pedidos

