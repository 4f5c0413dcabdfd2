#pragma once
// RegrasModalidadeBanco: brings the paying bank's tab of the payment-modality window into
// line with the line's payment form. The rules are data (RegrasModalidade.cpp holds one
// table per bank: form -> page shown, favoured-party panels, tribute panels, labels,
// enables and defaults); this header holds their shapes and what they act on, so that the
// window and the tests apply the same tables.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace modalidade {

// Whether `forma` is one of the codes of `lista` ("01, 03, 05"): exact text, the token "-"
// standing for the empty form. An empty form is in no list that does not name "-".
bool FormaEm(std::string_view forma, std::string_view lista);

// The names or columns of a list written "A, B, C".
std::vector<std::string> Nomes(std::string_view lista);
// A code or key as the line holds it, read as a number; 0 for an empty or unreadable one.
long long Numero(const std::string& texto);

// The kinds of message box the handlers show.
enum class TAviso { Informacao, Advertencia, Erro };

// The paying company, as the Itaú payer panel takes it.
struct TEmpresaPagadora {
    std::string razaoSocial, tipoPessoa, cgc;
};

// What the rules act on: the window's controls by name, the line being edited and the
// title it belongs to. The window implements it over its components; the tests over maps.
class TAlvoRegras {
public:
    virtual ~TAlvoRegras() = default;
    virtual void Visivel(std::string_view controle, bool v) = 0;
    virtual bool EstaVisivel(std::string_view controle) const = 0;  // its own flag
    virtual void AbaVisivel(std::string_view pagina, bool v) = 0;
    virtual bool AbaEstaVisivel(std::string_view pagina) const = 0;
    virtual void AtivaPagina(std::string_view pagina) = 0;  // also the page's bank tab for Santander
    virtual void Habilita(std::string_view controle, bool v) = 0;
    virtual void HabilitaItem(std::string_view escolha, int posicao, bool v) = 0;
    virtual void Legenda(std::string_view controle, const std::string& texto) = 0;
    // Puts a choice on an item; a bound choice writes the item's value into its column.
    virtual void EscolheItem(std::string_view escolha, int posicao) = 0;

    // The line: text of a column ("" for null), writing and clearing it.
    virtual std::string Linha(std::string_view coluna) const = 0;
    virtual void EscreveLinha(std::string_view coluna, const std::string& valor) = 0;
    virtual bool LinhaNova() const = 0;
    // The current title of the list window (its computed columns included).
    virtual std::string Titulo(std::string_view coluna) const = 0;
    virtual std::optional<TEmpresaPagadora> EmpresaLocal(const std::string& codigo) = 0;

    // Hooks the boleto grid, the bills page, the Citibank branch check and the database-list
    // banks fill (their own source files); the defaults do nothing.
    virtual void MontaGridCampoBoleto() {}
    virtual void AlternaModoCodBar(char /*modo*/) {}
    virtual void FilialCitiBankExit() {}
    virtual void RegrasBancoLista(int /*banco*/) {}
    // The text the Santander payment-form list shows ("" when none is chosen).
    virtual std::string TextoFormaSantander() const { return ""; }

    // What the payment-form handlers and the database-list banks' rules reach besides the
    // layout: the line in edit or insert state; a column of the title's supplier in the
    // supplier register ("" when none); the supplier bank a line proposes (the stored line's,
    // the register's, the entity's first active account's; "" when the title is not stored);
    // a message box; the exit (or click) handling of a named control; a choice's position
    // (-1 none); a control's enabled flag; an edit made editable or read-only (HabilitaEdicao);
    // an edit's or label's text; the boleto field grid closed.
    virtual bool LinhaEditavel() const { return LinhaNova(); }
    virtual std::string Fornecedor(std::string_view /*coluna*/) { return ""; }
    virtual std::string BancoFornecedorPadrao() { return ""; }
    // The bank register's name of a bank (the code as the line holds it); nullopt when none.
    virtual std::optional<std::string> NomeBanco(const std::string& /*codigo*/) { return std::nullopt; }
    // The bank's default barcode type (KORVA_FIN.TIPO_CODBAR, CODIGO_BARRA_PADRAO 1); 0 none.
    virtual long long TipoCodBarPadrao(const std::string& /*banco*/) { return 0; }
    // The INSS payment parameter of a code (its key and description); nullopt when none.
    virtual std::optional<std::pair<std::string, std::string>> ParametroInss(const std::string& /*codigo*/) {
        return std::nullopt;
    }
    // The Citibank branch of a code ("Filial"); nullopt when none.
    virtual std::optional<std::string> FilialCitiBank(const std::string& /*codigo*/) { return std::nullopt; }
    virtual void Aviso(TAviso /*tipo*/, const std::string& /*titulo*/, const std::string& /*texto*/) {}
    virtual void Dispara(std::string_view /*controle*/) {}
    virtual int Escolhido(std::string_view /*escolha*/) const { return -1; }
    virtual bool EstaHabilitado(std::string_view /*controle*/) const { return true; }
    virtual void Editavel(std::string_view /*controle*/, bool /*v*/) {}
    virtual void TextoControle(std::string_view /*controle*/, const std::string& /*texto*/) {}
    virtual void TamanhoMaximo(std::string_view /*controle*/, int /*tamanho*/) {}
    virtual void FechaGridBoleto() {}
    // The focus put on a named control.
    virtual void Foco(std::string_view /*controle*/) {}
};

// One bank tab of the window: the bank, whether it is the Bradesco CNAB 240 one (-1: any
// layout), the tab, its caption and the page control inside it.
struct TAbaBanco {
    int banco;
    int cnab240;
    const char* aba;
    const char* legenda;
    const char* paginas;
};
const std::vector<TAbaBanco>& AbasBancos();
// The tab of a paying bank under its remittance layout; nullptr when the bank has none.
const TAbaBanco* AbaDoBanco(int banco, const std::string& leiaute);
// The banks whose payment forms, purposes and complements come from the database lists.
bool BancoDeLista(int banco);

// Every component name the tables name, for the check that the window holds them all.
std::vector<std::string> ControlesDasRegras();

void RegrasModalidadeBanco(TAlvoRegras& alvo, int banco, const std::string& leiaute);

}  // namespace modalidade
