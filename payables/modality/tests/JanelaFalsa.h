/*
 * Stands in for the modality window by keeping its state in plain containers. A test fills the
 * line, title and register maps, passes the object to the rules or handlers through the
 * TAlvoRegras interface, then reads the same containers back. Controls, tabs and read-only marks
 * are stored as exceptions to the default, while lookups answer from the maps the test filled.
 * Messages and triggered events are only recorded, so nothing follows from them.
 */
#pragma once
// A fake modality window for the rules' and handlers' tests: every control starts visible,
// enabled and editable, as the form has them; the line, the title and the supplier register
// are maps; what the handlers show or run is recorded.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "payables/modality/RegrasModalidade.h"

namespace modalidade_teste {

class TJanelaFalsa : public modalidade::TAlvoRegras {
public:
    // Names are not checked against a real form: one never hidden or disabled, even a misspelt
    // one, counts as visible and enabled.
    std::set<std::string> escondidos, abasEscondidas, desabilitados;
    std::map<std::string, std::string> ativa;  // page control of the page -> active page
    std::map<std::string, std::string> legendas, linha, titulo;
    std::map<std::pair<std::string, int>, bool> itens;
    std::map<std::string, int> escolhas;
    bool nova = true;
    int grids = 0, filiais = 0, listas = 0;
    std::string modoContas;
    std::optional<modalidade::TEmpresaPagadora> empresa;

    // The casts to void give both branches one type; erase and insert return different types,
    // which the conditional operator would reject.
    void Visivel(std::string_view c, bool v) override { v ? (void)escondidos.erase(std::string(c)) : (void)escondidos.insert(std::string(c)); }
    bool EstaVisivel(std::string_view c) const override { return !escondidos.count(std::string(c)); }
    void AbaVisivel(std::string_view p, bool v) override {
        v ? (void)abasEscondidas.erase(std::string(p)) : (void)abasEscondidas.insert(std::string(p));
    }
    bool AbaEstaVisivel(std::string_view p) const override { return !abasEscondidas.count(std::string(p)); }
    // Each activation overwrites the single key "ultima", so Pagina() gives the last page
    // activated, whichever page control holds it.
    void AtivaPagina(std::string_view p) override { ativa["ultima"] = std::string(p); }
    void Habilita(std::string_view c, bool v) override {
        v ? (void)desabilitados.erase(std::string(c)) : (void)desabilitados.insert(std::string(c));
    }
    void HabilitaItem(std::string_view e, int p, bool v) override { itens[{std::string(e), p}] = v; }
    void Legenda(std::string_view c, const std::string& t) override { legendas[std::string(c)] = t; }
    void EscolheItem(std::string_view e, int p) override { escolhas[std::string(e)] = p; }
    // An absent column reads as "", just like a cleared one, so a test expecting "" cannot tell
    // the two apart.
    std::string Linha(std::string_view c) const override {
        auto it = linha.find(std::string(c));
        return it == linha.end() ? std::string() : it->second;
    }
    // Writes even when LinhaEditavel() is false; respecting that state is left to the code under
    // test.
    void EscreveLinha(std::string_view c, const std::string& v) override { linha[std::string(c)] = v; }
    bool LinhaNova() const override { return nova; }
    std::string Titulo(std::string_view c) const override {
        auto it = titulo.find(std::string(c));
        return it == titulo.end() ? std::string() : it->second;
    }
    std::optional<modalidade::TEmpresaPagadora> EmpresaLocal(const std::string&) override { return empresa; }
    void MontaGridCampoBoleto() override { ++grids; }
    // Appends, so the order of calls can be checked: 'A' then 'B' leaves "AB".
    void AlternaModoCodBar(char m) override { modoContas += m; }
    void FilialCitiBankExit() override { ++filiais; }
    void RegrasBancoLista(int) override { ++listas; }


    // What the handlers reach besides the layout.
    bool editavel = true;  // the line in edit or insert state
    // The trailing underscore keeps the branch map apart from the counter filiais, which counts
    // calls to FilialCitiBankExit.
    std::map<std::string, std::string> fornecedor, bancos, filiais_;
    std::map<std::string, long long> tiposPadrao;
    std::map<std::string, std::pair<std::string, std::string>> inss;
    std::string bancoPadrao;
    std::vector<std::string> avisos, disparados, textos;
    std::map<std::string, int> tamanhos;
    std::set<std::string> travados;  // made read-only (HabilitaEdicao)
    // A new line is always editable, and nova starts true, so a test of a locked line must set
    // both flags to false.
    bool LinhaEditavel() const override { return editavel || nova; }
    std::string Fornecedor(std::string_view c) override {
        auto it = fornecedor.find(std::string(c));
        return it == fornecedor.end() ? std::string() : it->second;
    }
    std::string BancoFornecedorPadrao() override { return bancoPadrao; }
    std::optional<std::string> NomeBanco(const std::string& c) override {
        // An empty code is looked up as "0", so it finds a name only if the test registered one
        // under "0".
        auto it = bancos.find(c.empty() ? "0" : c);
        if (it == bancos.end()) return std::nullopt;
        return it->second;
    }
    long long TipoCodBarPadrao(const std::string& b) override {
        auto it = tiposPadrao.find(b);
        return it == tiposPadrao.end() ? 0 : it->second;
    }
    std::optional<std::pair<std::string, std::string>> ParametroInss(const std::string& c) override {
        auto it = inss.find(c);
        if (it == inss.end()) return std::nullopt;
        return it->second;
    }
    std::optional<std::string> FilialCitiBank(const std::string& c) override {
        auto it = filiais_.find(c);
        if (it == filiais_.end()) return std::nullopt;
        return it->second;
    }
    // Only the text is kept; the kind and the second argument are dropped.
    void Aviso(modalidade::TAviso, const std::string&, const std::string& t) override { avisos.push_back(t); }
    // Records the control's name without running its event, so the line stays as the caller left
    // it.
    void Dispara(std::string_view c) override { disparados.emplace_back(c); }
    std::string foco;
    void Foco(std::string_view c) override { foco = c; }
    int Escolhido(std::string_view e) const override {
        auto it = escolhas.find(std::string(e));
        // Nothing chosen is -1, because 0 is the first item's position.
        return it == escolhas.end() ? -1 : it->second;
    }
    bool EstaHabilitado(std::string_view c) const override { return Habilitado(std::string(c)); }
    // Read-only is tracked apart from Habilita: locking a control here leaves EstaHabilitado()
    // true.
    void Editavel(std::string_view c, bool v) override {
        v ? (void)travados.erase(std::string(c)) : (void)travados.insert(std::string(c));
    }
    void TextoControle(std::string_view c, const std::string& t) override { textos.push_back(std::string(c) + "=" + t); }
    void TamanhoMaximo(std::string_view c, int t) override { tamanhos[std::string(c)] = t; }
    std::string L(const char* c) const { return Linha(c); }

    bool Habilitado(const std::string& c) const { return !desabilitados.count(c); }
    bool Item(const std::string& e, int p) const {
        auto it = itens.find({e, p});
        // An item never passed to HabilitaItem counts as enabled.
        return it == itens.end() || it->second;
    }
    std::string Pagina() const {
        auto it = ativa.find("ultima");
        return it == ativa.end() ? std::string("<nenhuma>") : it->second;
    }
};

}  // namespace modalidade_teste
