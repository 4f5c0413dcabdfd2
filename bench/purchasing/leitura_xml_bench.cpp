// A supplier's NF-e read by our reader (LeDocumentoFornecedor: UTF-8 checked, bounded, by
// local names, every amount checked as a number) against plain pugixml reading the same item
// fields (codes, description, unit, CFOP, quantity, unit value, value, the ICMS group's
// orig/CST/vBC/pICMS/vICMS, the IPI, PIS and COFINS situations) into strings, on the same
// text of ~200 KB, ~2 MB and ~5 MB. Each iteration runs both sides in turns (the first
// alternates), each timed on the thread's CPU clock; the counters are the medians of each
// side, their ratio, and the heap each side held at its highest during one read (pugixml's
// own pages counted on both sides) and their ratio.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <malloc.h>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "purchasing/xmlimport/DocumentoFornecedor.h"

namespace {

// The heap in use and its highest since the last reset: every operator new and pugixml's pages.
std::size_t gEmUso = 0, gPico = 0;

void* Reserva(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    gEmUso += malloc_usable_size(p);
    gPico = std::max(gPico, gEmUso);
    return p;
}

void Libera(void* p) {
    if (!p) return;
    gEmUso -= malloc_usable_size(p);
    std::free(p);
}

void* ReservaPugi(std::size_t n) {
    try {
        return Reserva(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

double CpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Four shapes of item in turn: ICMS00/IPINT/NT, ICMS20/IPITrib/Aliq, ICMS60/IPINT/Outr,
// ICMS90/IPITrib/Aliq: a supplier's note as it comes, not only the first group of each list.
std::string Item(int n) {
    const std::string i = std::to_string(n), v = std::to_string(100 + n % 900) + ".00";
    std::string x = "<det nItem=\"" + i + "\"><prod><cProd>P" + i + "</cProd><cEAN>SEM GTIN</cEAN><xProd>CAIXA PAPELAO ONDULADO " + i +
                    " 60X40X30 PARDA</xProd><NCM>48191000</NCM><CFOP>6101</CFOP><uCom>UN</uCom><qCom>10.0000</qCom>"
                    "<vUnCom>" + std::to_string(10 + n % 90) + ".0000000000</vUnCom><vProd>" + v +
                    "</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>UN</uTrib><qTrib>10.0000</qTrib><vUnTrib>1.0000000000</vUnTrib>"
                    "<indTot>1</indTot></prod><imposto><vTotTrib>12.34</vTotTrib><ICMS>";
    switch (n % 4) {
        case 0: x += "<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>" + v + "</vBC><pICMS>12.00</pICMS><vICMS>12.00</vICMS></ICMS00>"; break;
        case 1: x += "<ICMS20><orig>0</orig><CST>20</CST><modBC>3</modBC><pRedBC>41.67</pRedBC><vBC>" + v + "</vBC><pICMS>12.00</pICMS><vICMS>7.00</vICMS></ICMS20>"; break;
        case 2: x += "<ICMS60><orig>0</orig><CST>60</CST><vBCSTRet>0.00</vBCSTRet><vICMSSTRet>0.00</vICMSSTRet></ICMS60>"; break;
        default: x += "<ICMS90><orig>2</orig><CST>90</CST><modBC>3</modBC><vBC>" + v + "</vBC><pICMS>4.00</pICMS><vICMS>4.00</vICMS></ICMS90>"; break;
    }
    x += "</ICMS><IPI><cEnq>999</cEnq>";
    x += n % 2 ? "<IPITrib><CST>50</CST><vBC>" + v + "</vBC><pIPI>5.00</pIPI><vIPI>5.00</vIPI></IPITrib>" : "<IPINT><CST>53</CST></IPINT>";
    x += "</IPI>";
    for (const char* t : {"PIS", "COFINS"}) {
        const std::string p = t;
        switch (n % 4) {
            case 0: x += "<" + p + "><" + p + "NT><CST>06</CST></" + p + "NT></" + p + ">"; break;
            case 2: x += "<" + p + "><" + p + "Outr><CST>99</CST><vBC>0.00</vBC><p" + p + ">0.00</p" + p + "><v" + p + ">0.00</v" + p + "></" + p + "Outr></" + p + ">"; break;
            default: x += "<" + p + "><" + p + "Aliq><CST>01</CST><vBC>" + v + "</vBC><p" + p + ">1.65</p" + p + "><v" + p + ">1.65</v" + p + "></" + p + "Aliq></" + p + ">"; break;
        }
    }
    return x + "</imposto></det>";
}

// An authorised NF-e 4.00 of as many items as make about `bytes`.
std::string NFe(std::size_t bytes) {
    const std::string chave = "35240302711845000110550010000012341123456780";
    std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                    "<NFe><infNFe Id=\"NFe" + chave + "\" versao=\"4.00\"><ide><cUF>35</cUF><mod>55</mod><serie>1</serie><nNF>1234</nNF>"
                    "<dhEmi>2024-03-15T10:20:30-03:00</dhEmi><tpAmb>1</tpAmb></ide><emit><CNPJ>02711845000110</CNPJ>"
                    "<xNome>Embalagens Serra Azul Ltda</xNome><enderEmit><UF>SP</UF></enderEmit></emit><dest><CNPJ>03456789000188</CNPJ>"
                    "<xNome>Frigorifico Vale do Cedro S.A.</xNome><enderDest><UF>MS</UF></enderDest></dest>";
    const std::string fim = "<total><ICMSTot><vBC>0.00</vBC><vICMS>0.00</vICMS><vST>0.00</vST><vProd>0.00</vProd><vFrete>0.00</vFrete>"
                            "<vDesc>0.00</vDesc><vIPI>0.00</vIPI><vOutro>0.00</vOutro><vNF>0.00</vNF></ICMSTot></total>"
                            "<transp><modFrete>9</modFrete></transp><cobr><fat><nFat>1234</nFat><vOrig>0.00</vOrig><vLiq>0.00</vLiq></fat>"
                            "<dup><nDup>001</nDup><dVenc>2024-04-15</dVenc><vDup>0.00</vDup></dup></cobr></infNFe></NFe>"
                            "<protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><chNFe>" + chave + "</chNFe><nProt>135240000001234</nProt>"
                            "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>\n";
    for (int n = 1; x.size() + fim.size() < bytes; ++n) x += Item(n);
    return x + fim;
}

// What the plain library reads of each item, as strings.
struct ItemPugi {
    std::string codigo, descricao, unidade, cfop, quantidade, unitario, valor;
    std::string origem, cst, base, aliquota, icms, ipi, pis, cofins;
};

std::string Texto(pugi::xml_node n) { return n.child_value(); }

pugi::xml_node PrimeiroElemento(pugi::xml_node n) {
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) return c;
    return {};
}

std::vector<ItemPugi> LePugi(std::string_view texto) {
    pugi::xml_document doc;
    const unsigned opcoes = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol | pugi::parse_doctype |
                            pugi::parse_wconv_attribute;
    if (!doc.load_buffer(texto.data(), texto.size(), opcoes)) std::abort();
    std::vector<ItemPugi> r;
    const pugi::xml_node inf = doc.child("nfeProc").child("NFe").child("infNFe");
    for (pugi::xml_node det = inf.child("det"); det; det = det.next_sibling("det")) {
        ItemPugi it;
        const pugi::xml_node prod = det.child("prod"), imp = det.child("imposto");
        it.codigo = Texto(prod.child("cProd"));
        it.descricao = Texto(prod.child("xProd"));
        it.unidade = Texto(prod.child("uCom"));
        it.cfop = Texto(prod.child("CFOP"));
        it.quantidade = Texto(prod.child("qCom"));
        it.unitario = Texto(prod.child("vUnCom"));
        it.valor = Texto(prod.child("vProd"));
        const pugi::xml_node icms = PrimeiroElemento(imp.child("ICMS"));
        it.origem = Texto(icms.child("orig"));
        it.cst = Texto(icms.child("CST"));
        it.base = Texto(icms.child("vBC"));
        it.aliquota = Texto(icms.child("pICMS"));
        it.icms = Texto(icms.child("vICMS"));
        const pugi::xml_node ipi = imp.child("IPI");
        it.ipi = Texto((ipi.child("IPITrib") ? ipi.child("IPITrib") : ipi.child("IPINT")).child("CST"));
        it.pis = Texto(PrimeiroElemento(imp.child("PIS")).child("CST"));
        it.cofins = Texto(PrimeiroElemento(imp.child("COFINS")).child("CST"));
        r.push_back(std::move(it));
    }
    return r;
}

// Both sides read the same values, or the comparison is void.
void ConfereIguais(const xmlimport::DocumentoFornecedor& d, const std::vector<ItemPugi>& p) {
    bool ok = d.itens.size() == p.size();
    for (std::size_t i = 0; ok && i < p.size(); ++i) {
        const xmlimport::Item& a = d.itens[i];
        const ItemPugi& b = p[i];
        ok = a.codigo == b.codigo && a.descricao == b.descricao && a.unidade == b.unidade && a.cfop == b.cfop &&
             a.quantidade.Texto() == b.quantidade && a.unitario.Texto() == b.unitario && a.valor.Texto() == b.valor &&
             a.icms.situacao == b.origem + b.cst && a.icms.base.Texto() == b.base && a.icms.aliquota.Texto() == b.aliquota &&
             a.icms.valor.Texto() == b.icms && a.ipi.situacao == b.ipi && a.pis.situacao == b.pis &&
             a.cofins.situacao == b.cofins;
    }
    if (!ok) std::abort();
}

void LadoALado(benchmark::State& state) {
    pugi::set_memory_management_functions(ReservaPugi, Libera);
    const std::string xml = NFe(static_cast<std::size_t>(state.range(0)));
    ConfereIguais(xmlimport::LeDocumentoFornecedor(xml, xmlimport::Especie::NFe), LePugi(xml));
    std::vector<double> nossos, pugis;
    std::size_t picoNosso = 0, picoPugi = 0, itens = 0;
    bool nossoPrimeiro = true;
    for (auto _ : state) {
        for (int lado = 0; lado < 2; ++lado) {
            const std::size_t base = gEmUso;
            gPico = gEmUso;
            const double t0 = CpuMs();
            if ((lado == 0) == nossoPrimeiro) {
                const xmlimport::DocumentoFornecedor d = xmlimport::LeDocumentoFornecedor(xml, xmlimport::Especie::NFe);
                nossos.push_back(CpuMs() - t0);
                picoNosso = std::max(picoNosso, gPico - base);
                itens = d.itens.size();
            } else {
                const std::vector<ItemPugi> p = LePugi(xml);
                pugis.push_back(CpuMs() - t0);
                picoPugi = std::max(picoPugi, gPico - base);
                benchmark::DoNotOptimize(p.data());
            }
        }
        nossoPrimeiro = !nossoPrimeiro;
    }
    const double n = Mediana(nossos), p = Mediana(pugis);
    state.counters["KB"] = static_cast<double>(xml.size()) / 1024;
    state.counters["itens"] = static_cast<double>(itens);
    state.counters["nosso_ms"] = n;
    state.counters["pugi_ms"] = p;
    state.counters["razao"] = n / p;
    state.counters["nosso_min"] = *std::min_element(nossos.begin(), nossos.end());
    state.counters["nosso_max"] = *std::max_element(nossos.begin(), nossos.end());
    state.counters["pugi_min"] = *std::min_element(pugis.begin(), pugis.end());
    state.counters["pugi_max"] = *std::max_element(pugis.begin(), pugis.end());
    state.counters["nosso_KB"] = static_cast<double>(picoNosso) / 1024;
    state.counters["pugi_KB"] = static_cast<double>(picoPugi) / 1024;
    state.counters["razao_mem"] = static_cast<double>(picoNosso) / static_cast<double>(picoPugi);
}
BENCHMARK(LadoALado)->Name("BM_NFeNossoVsPugixml")->Arg(200'000)->Arg(2'000'000)->Arg(5'000'000)->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace

void* operator new(std::size_t n) { return Reserva(n); }
void* operator new[](std::size_t n) { return Reserva(n); }
void operator delete(void* p) noexcept { Libera(p); }
void operator delete[](void* p) noexcept { Libera(p); }
void operator delete(void* p, std::size_t) noexcept { Libera(p); }
void operator delete[](void* p, std::size_t) noexcept { Libera(p); }
