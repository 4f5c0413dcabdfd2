// A supplier's NF-e read by our reader (LeDocumentoFornecedor: UTF-8 checked, bounded, by
// local names, every amount checked as a number) against plain pugixml on the same text of
// ~200 KB, ~2 MB and ~5 MB, two ways: reading every field ours takes from the note into strings
// (`pugi`: the same work but for our checks), and reading only the item fields the first
// comparison took (`pugi15`: codes, description, unit, CFOP, quantity, unit value, value, the
// ICMS group's orig/CST/vBC/pICMS/vICMS, the IPI, PIS and COFINS situations). Each iteration
// runs the three in turns (the first rotates), each timed on the thread's CPU clock; the
// counters are the medians of each, their ratios to ours, and the heap each held at its
// highest during one read (pugixml's own pages counted on every side) and their ratios.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <algorithm>
#include <array>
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

// Everything our reader takes from such a note, read by plain pugixml into strings (`child` by
// name, `child_value`): the protocol, the header, the parties, the totals, every item with
// its number, its eleven product fields and its tax groups' situations and values, the
// transport and the payment. The same fields, so the same work but for our checks.
struct ParteTudo {
    std::string cnpj, cpf, nome, uf;
};

struct ItemTudo {
    std::string numero, codigo, descricao, unidade, cfop, pedido, quantidade, unitario, valor, frete, desconto, outras;
    std::string icmsGrupo, origem, cst, csosn, aliquota, base, icms, aliquotaSt, baseSt, icmsSt, reducao, reducaoSt;
    std::string ipiCst, ipiAliquota, ipiBase, ipiValor;
    std::string pisGrupo, pisCst, pisAliquota, pisBase, pisValor, cofinsGrupo, cofinsCst, cofinsAliquota, cofinsBase,
        cofinsValor;
};

struct NotaTudo {
    std::string espaco, chave, situacao, motivo, ambienteProtocolo, protocolo, versao, id, ambiente;
    std::string numero, serie, modelo, emissao;
    ParteTudo emitente, destinatario;
    std::string total, produtos, descontos, outras, frete, substituicao, ipi;
    std::vector<ItemTudo> itens;
    std::vector<std::array<std::string, 3>> volumes;
    std::string modalidade, placa, ufTransportadora;
    std::vector<std::array<std::string, 5>> cobranca;  // element, number, due date, original value, value
};

ParteTudo LeParteTudo(pugi::xml_node n, const char* endereco) {
    return {Texto(n.child("CNPJ")), Texto(n.child("CPF")), Texto(n.child("xNome")), Texto(n.child(endereco).child("UF"))};
}

NotaTudo LePugiTudo(std::string_view texto) {
    pugi::xml_document doc;
    const unsigned opcoes = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol | pugi::parse_doctype |
                            pugi::parse_wconv_attribute;
    if (!doc.load_buffer(texto.data(), texto.size(), opcoes)) std::abort();
    NotaTudo r;
    const pugi::xml_node proc = doc.child("nfeProc"), nfe = proc.child("NFe"), inf = nfe.child("infNFe");
    r.espaco = nfe.attribute("xmlns") ? nfe.attribute("xmlns").value() : proc.attribute("xmlns").value();
    const pugi::xml_node prot = proc.child("protNFe").child("infProt");
    r.chave = Texto(prot.child("chNFe"));
    r.situacao = Texto(prot.child("cStat"));
    r.motivo = Texto(prot.child("xMotivo"));
    r.ambienteProtocolo = Texto(prot.child("tpAmb"));
    r.protocolo = Texto(prot.child("nProt"));
    r.versao = inf.attribute("versao").value();
    r.id = inf.attribute("Id").value();
    const pugi::xml_node ide = inf.child("ide");
    r.ambiente = Texto(ide.child("tpAmb"));
    r.numero = Texto(ide.child("nNF"));
    r.serie = Texto(ide.child("serie"));
    r.modelo = Texto(ide.child("mod"));
    r.emissao = Texto(ide.child("dhEmi"));
    r.emitente = LeParteTudo(inf.child("emit"), "enderEmit");
    r.destinatario = LeParteTudo(inf.child("dest"), "enderDest");
    const pugi::xml_node tot = inf.child("total").child("ICMSTot");
    r.total = Texto(tot.child("vNF"));
    r.produtos = Texto(tot.child("vProd"));
    r.descontos = Texto(tot.child("vDesc"));
    r.outras = Texto(tot.child("vOutro"));
    r.frete = Texto(tot.child("vFrete"));
    r.substituicao = Texto(tot.child("vST"));
    r.ipi = Texto(tot.child("vIPI"));
    for (pugi::xml_node det = inf.child("det"); det; det = det.next_sibling("det")) {
        ItemTudo it;
        it.numero = det.attribute("nItem").value();
        const pugi::xml_node prod = det.child("prod"), imp = det.child("imposto");
        it.codigo = Texto(prod.child("cProd"));
        it.descricao = Texto(prod.child("xProd"));
        it.unidade = Texto(prod.child("uCom"));
        it.cfop = Texto(prod.child("CFOP"));
        it.pedido = Texto(prod.child("xPed"));
        it.quantidade = Texto(prod.child("qCom"));
        it.unitario = Texto(prod.child("vUnCom"));
        it.valor = Texto(prod.child("vProd"));
        it.frete = Texto(prod.child("vFrete"));
        it.desconto = Texto(prod.child("vDesc"));
        it.outras = Texto(prod.child("vOutro"));
        const pugi::xml_node icms = PrimeiroElemento(imp.child("ICMS"));
        it.icmsGrupo = icms.name();
        it.origem = Texto(icms.child("orig"));
        it.cst = Texto(icms.child("CST"));
        it.csosn = Texto(icms.child("CSOSN"));
        it.aliquota = Texto(icms.child("pICMS"));
        it.base = Texto(icms.child("vBC"));
        it.icms = Texto(icms.child("vICMS"));
        it.aliquotaSt = Texto(icms.child("pICMSST"));
        it.baseSt = Texto(icms.child("vBCST"));
        it.icmsSt = Texto(icms.child("vICMSST"));
        it.reducao = Texto(icms.child("pRedBC"));
        it.reducaoSt = Texto(icms.child("pRedBCST"));
        const pugi::xml_node ipi = imp.child("IPI"), trib = ipi.child("IPITrib");
        if (trib) {
            it.ipiCst = Texto(trib.child("CST"));
            it.ipiAliquota = Texto(trib.child("pIPI"));
            it.ipiBase = Texto(trib.child("vBC"));
            it.ipiValor = Texto(trib.child("vIPI"));
        } else {
            it.ipiCst = Texto(ipi.child("IPINT").child("CST"));
        }
        const pugi::xml_node pis = PrimeiroElemento(imp.child("PIS")), cofins = PrimeiroElemento(imp.child("COFINS"));
        it.pisGrupo = pis.name();
        it.pisCst = Texto(pis.child("CST"));
        it.pisAliquota = Texto(pis.child("pPIS"));
        it.pisBase = Texto(pis.child("vBC"));
        it.pisValor = Texto(pis.child("vPIS"));
        it.cofinsGrupo = cofins.name();
        it.cofinsCst = Texto(cofins.child("CST"));
        it.cofinsAliquota = Texto(cofins.child("pCOFINS"));
        it.cofinsBase = Texto(cofins.child("vBC"));
        it.cofinsValor = Texto(cofins.child("vCOFINS"));
        r.itens.push_back(std::move(it));
    }
    const pugi::xml_node transp = inf.child("transp");
    for (pugi::xml_node vol = transp.child("vol"); vol; vol = vol.next_sibling("vol"))
        r.volumes.push_back({Texto(vol.child("esp")), Texto(vol.child("pesoB")), Texto(vol.child("pesoL"))});
    r.modalidade = Texto(transp.child("modFrete"));
    r.placa = Texto(transp.child("veicTransp").child("placa"));
    r.ufTransportadora = Texto(transp.child("transporta").child("UF"));
    for (pugi::xml_node c = PrimeiroElemento(inf.child("cobr")); c; c = c.next_sibling()) {
        const std::string_view nome = c.name();
        if (nome == "fat")
            r.cobranca.push_back({"fat", Texto(c.child("nFat")), "", Texto(c.child("vOrig")), Texto(c.child("vLiq"))});
        else if (nome == "dup")
            r.cobranca.push_back({"dup", Texto(c.child("nDup")), Texto(c.child("dVenc")), "", Texto(c.child("vDup"))});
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

bool Iguais(const xmlimport::Parte& a, const ParteTudo& b) {
    return a.cnpj == b.cnpj && a.cpf == b.cpf && a.nome == b.nome && a.uf == b.uf;
}

void ConfereIguaisTudo(const xmlimport::DocumentoFornecedor& d, const NotaTudo& p) {
    bool ok = d.espacoNomes == p.espaco && d.chaveProtocolo == p.chave && d.situacaoProtocolo == p.situacao &&
              d.motivoProtocolo == p.motivo && d.ambienteProtocolo == p.ambienteProtocolo &&
              d.numeroProtocolo == p.protocolo && d.versao == p.versao && d.id == p.id && d.ambiente == p.ambiente &&
              d.numero == p.numero && d.serie == p.serie && d.modelo == p.modelo &&
              d.emissao == xmlimport::DataXml(p.emissao) && Iguais(d.emitente, p.emitente) &&
              Iguais(d.destinatario, p.destinatario) && d.total.Texto() == p.total && d.produtos.Texto() == p.produtos &&
              d.descontos.Texto() == p.descontos && d.outras.Texto() == p.outras && d.frete.Texto() == p.frete &&
              d.substituicao.Texto() == p.substituicao && d.ipi.Texto() == p.ipi && d.itens.size() == p.itens.size() &&
              d.volumes.size() == p.volumes.size() && d.modalidadeFrete == p.modalidade && d.placa == p.placa &&
              d.ufTransportadora == p.ufTransportadora && d.cobranca.size() == p.cobranca.size();
    for (std::size_t i = 0; ok && i < p.itens.size(); ++i) {
        const xmlimport::Item& a = d.itens[i];
        const ItemTudo& b = p.itens[i];
        const xmlimport::Icms& c = a.icms;
        ok = std::to_string(a.numero) == b.numero && a.codigo == b.codigo && a.descricao == b.descricao &&
             a.unidade == b.unidade && a.cfop == b.cfop && a.pedido == b.pedido && a.quantidade.Texto() == b.quantidade &&
             a.unitario.Texto() == b.unitario && a.valor.Texto() == b.valor && a.frete.Texto() == b.frete &&
             a.desconto.Texto() == b.desconto && a.outras.Texto() == b.outras && c.grupo == b.icmsGrupo &&
             c.situacao == b.origem + b.cst + b.csosn && c.aliquota.Texto() == b.aliquota && c.base.Texto() == b.base &&
             c.valor.Texto() == b.icms && c.aliquotaSt.Texto() == b.aliquotaSt && c.baseSt.Texto() == b.baseSt &&
             c.valorSt.Texto() == b.icmsSt && c.reducao.Texto() == b.reducao && c.reducaoSt.Texto() == b.reducaoSt &&
             a.ipi.situacao == b.ipiCst && a.ipi.aliquota.Texto() == b.ipiAliquota && a.ipi.base.Texto() == b.ipiBase &&
             a.ipi.valor.Texto() == b.ipiValor && a.pis.grupo == b.pisGrupo && a.pis.situacao == b.pisCst &&
             a.pis.aliquota.Texto() == b.pisAliquota && a.pis.base.Texto() == b.pisBase &&
             a.pis.valor.Texto() == b.pisValor && a.cofins.grupo == b.cofinsGrupo && a.cofins.situacao == b.cofinsCst &&
             a.cofins.aliquota.Texto() == b.cofinsAliquota && a.cofins.base.Texto() == b.cofinsBase &&
             a.cofins.valor.Texto() == b.cofinsValor;
    }
    for (std::size_t i = 0; ok && i < p.cobranca.size(); ++i) {
        const xmlimport::Cobranca& a = d.cobranca[i];
        const auto& b = p.cobranca[i];
        ok = a.elemento == b[0] && a.numero == b[1] && a.vencimento == xmlimport::DataXml(b[2]) &&
             a.valorOriginal.Texto() == b[3] && a.valor.Texto() == b[4];
    }
    if (!ok) std::abort();
}

void LadoALado(benchmark::State& state) {
    pugi::set_memory_management_functions(ReservaPugi, Libera);
    const std::string xml = NFe(static_cast<std::size_t>(state.range(0)));
    ConfereIguais(xmlimport::LeDocumentoFornecedor(xml, xmlimport::Especie::NFe), LePugi(xml));
    ConfereIguaisTudo(xmlimport::LeDocumentoFornecedor(xml, xmlimport::Especie::NFe), LePugiTudo(xml));
    // 0 ours, 1 pugixml reading the same fields, 2 pugixml reading the fifteen.
    std::array<std::vector<double>, 3> tempos;
    std::array<std::size_t, 3> picos{};
    std::size_t itens = 0;
    int primeiro = 0;
    for (auto _ : state) {
        for (int k = 0; k < 3; ++k) {
            const int lado = (primeiro + k) % 3;
            const std::size_t base = gEmUso;
            gPico = gEmUso;
            const double t0 = CpuMs();
            if (lado == 0) {
                const xmlimport::DocumentoFornecedor d = xmlimport::LeDocumentoFornecedor(xml, xmlimport::Especie::NFe);
                tempos[0].push_back(CpuMs() - t0);
                itens = d.itens.size();
            } else if (lado == 1) {
                const NotaTudo p = LePugiTudo(xml);
                tempos[1].push_back(CpuMs() - t0);
                benchmark::DoNotOptimize(p.itens.data());
            } else {
                const std::vector<ItemPugi> p = LePugi(xml);
                tempos[2].push_back(CpuMs() - t0);
                benchmark::DoNotOptimize(p.data());
            }
            picos[lado] = std::max(picos[lado], gPico - base);
        }
        primeiro = (primeiro + 1) % 3;
    }
    const double n = Mediana(tempos[0]), p = Mediana(tempos[1]), p15 = Mediana(tempos[2]);
    const auto minimo = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
    const auto maximo = [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); };
    state.counters["KB"] = static_cast<double>(xml.size()) / 1024;
    state.counters["itens"] = static_cast<double>(itens);
    state.counters["nosso_ms"] = n;
    state.counters["nosso_min"] = minimo(tempos[0]);
    state.counters["nosso_max"] = maximo(tempos[0]);
    state.counters["pugi_ms"] = p;
    state.counters["pugi_min"] = minimo(tempos[1]);
    state.counters["pugi_max"] = maximo(tempos[1]);
    state.counters["razao"] = n / p;
    state.counters["pugi15_ms"] = p15;
    state.counters["pugi15_min"] = minimo(tempos[2]);
    state.counters["pugi15_max"] = maximo(tempos[2]);
    state.counters["razao15"] = n / p15;
    state.counters["nosso_KB"] = static_cast<double>(picos[0]) / 1024;
    state.counters["pugi_KB"] = static_cast<double>(picos[1]) / 1024;
    state.counters["pugi15_KB"] = static_cast<double>(picos[2]) / 1024;
    state.counters["razao_mem"] = static_cast<double>(picos[0]) / static_cast<double>(picos[1]);
    state.counters["razao_mem15"] = static_cast<double>(picos[0]) / static_cast<double>(picos[2]);
}
BENCHMARK(LadoALado)->Name("BM_NFeNossoVsPugixml")->Arg(200'000)->Arg(2'000'000)->Arg(5'000'000)->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace

void* operator new(std::size_t n) { return Reserva(n); }
void* operator new[](std::size_t n) { return Reserva(n); }
void operator delete(void* p) noexcept { Libera(p); }
void operator delete[](void* p) noexcept { Libera(p); }
void operator delete(void* p, std::size_t) noexcept { Libera(p); }
void operator delete[](void* p, std::size_t) noexcept { Libera(p); }
