#include "edoc/importtext/TextoNFe.h"

#include <cctype>
#include <cstdlib>
#include <initializer_list>

#include "platform/core/Utf8.h"

namespace nfetexto {

namespace {

const std::string kVazio;

std::string Maiusculas(std::string_view t) {
    std::string r(t);
    for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

std::string AparaTexto(const std::string& t) {
    std::size_t a = t.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return t.substr(a, t.find_last_not_of(' ') - a + 1);
}

// A situation code read as a whole number; -1 for one that is not.
int Inteiro(const std::string& t) {
    std::string s = AparaTexto(t);
    if (s.empty()) return -1;
    for (char c : s)
        if (c < '0' || c > '9') return -1;
    return std::atoi(s.c_str());
}

class TextoLido {
public:
    // identifier|value|value|...|CR
    void Registro(const std::string& id, std::initializer_list<std::string> valores) {
        t_ += id;
        t_ += '|';
        for (const std::string& v : valores) {
            t_ += v;
            t_ += '|';
        }
        t_ += '\r';
    }
    // identifier|column|column|...|CR with the columns of the row.
    void Campos(const std::string& id, const Linha& l, std::initializer_list<const char*> colunas) {
        t_ += id;
        t_ += '|';
        for (const char* c : colunas) {
            t_ += l[c];
            t_ += '|';
        }
        t_ += '\r';
    }
    std::string& Str() { return t_; }

private:
    std::string t_;
};

void Icms(TextoLido& t, const Linha& i) {
    const std::string cst = i["CST"];
    std::string tag;
    std::initializer_list<const char*> campos = {"CST"};
    static const std::initializer_list<const char*> k00 = {"CST", "modBC", "vBC", "pICMS", "vICMS"};
    static const std::initializer_list<const char*> k10 = {
        "CST", "modBC", "vBC", "pICMS", "vICMS", "modBCST", "pMVast", "pRedBCST", "vBCST", "pICMSST", "vICMSST"};
    static const std::initializer_list<const char*> k20 = {"CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMS"};
    static const std::initializer_list<const char*> k30 = {"CST",   "modBCST", "pMVast", "pRedBCST",
                                                           "vBCST", "pICMSST", "vICMSST"};
    static const std::initializer_list<const char*> k60 = {"CST", "vBCST", "vICMSST"};
    static const std::initializer_list<const char*> k70 = {"CST",      "modBC", "pRedBC",  "vBC",
                                                           "pICMS",    "vICMS", "modBCST", "pMVast",
                                                           "pRedBCST", "vBCST", "pICMSST", "vICMSST"};
    if (cst == "00") tag = "02", campos = k00;
    else if (cst == "10") tag = "03", campos = k10;
    else if (cst == "20") tag = "04", campos = k20;
    else if (cst == "30") tag = "05", campos = k30;
    else if (cst == "51") tag = "07", campos = k20;
    else if (cst == "60") tag = "08", campos = k60;
    else if (cst == "70") tag = "09", campos = k70;
    else if (cst == "90") tag = "10", campos = k70;
    // 40, 41, 50 and any code the table does not know: the code alone under N06.
    else tag = "06";
    std::string& s = t.Str();
    s += "N" + tag + "|" + i["orig"] + "|";
    for (const char* c : campos) s += i[c] + "|";
    s += '\r';
}

void Ipi(TextoLido& t, const Linha& i) {
    int cst = Inteiro(i["CST_IPI"]);
    bool tributado = cst == 0 || cst == 49 || cst == 50 || cst == 99;
    if (tributado) {
        t.Registro("O07", {i["CST_IPI"], i["vIPI"]});
        t.Campos("O10", i, {"vBCIPI", "pIPI"});
    } else {
        t.Registro("O08", {i["CST_IPI"]});
    }
}

// PIS and COFINS share their rules; each names its own columns.
void PisCofins(TextoLido& t, const Linha& i, const std::string& letra, const char* cstCol, const char* vBC,
               const char* aliq, const char* valor, const char* qBC, const char* vAliq) {
    int cst = Inteiro(i[cstCol]);
    const std::string& codigo = i[cstCol];
    if (cst == 1 || cst == 2) {
        t.Registro(letra + "02", {codigo, i[vBC], i[aliq], i[valor]});
    } else if (cst == 3) {
        t.Registro(letra + "03", {codigo, i[qBC], i[vAliq], i[valor]});
    } else if (cst == 99) {
        t.Registro(letra + "05", {codigo, i[valor]});
        t.Registro(letra + "07", {i[vBC], i[aliq]});
    } else {
        // 4, 6, 7, 8, 9 and codes outside the table: the code alone.
        t.Registro(letra + "04", {codigo});
    }
}

}  // namespace

Linha::Linha(std::initializer_list<std::pair<const std::string, std::string>> campos) {
    for (const auto& [k, v] : campos) Define(k, v);
}

void Linha::Define(std::string_view coluna, std::string valor) { campos_[Maiusculas(coluna)] = std::move(valor); }

const std::string& Linha::operator[](std::string_view coluna) const {
    auto it = campos_.find(Maiusculas(coluna));
    return it == campos_.end() ? kVazio : it->second;
}

bool Linha::Tem(std::string_view coluna) const { return campos_.count(Maiusculas(coluna)) > 0; }

std::string RegistrosItem(const Linha& i, int nItem) {
    TextoLido t;
    t.Registro("H", {std::to_string(nItem), i["infAdProd"]});
    t.Campos("I", i,
             {"cProd", "cEAN", "xProd", "NCM", "EX_TIPI", "genero", "CFOP", "uCom", "qCom", "vUnCom", "vProd",
              "cEANtrib", "uTrib", "qTrib", "vUnTrib", "vFrete", "vSeg", "vDesc"});
    t.Registro("M", {});
    t.Registro("N", {});
    Icms(t, i);
    if (i["CRIA_TAG_O"] == "SIM") {
        t.Campos("O", i, {"clEnq", "CNPJProd", "cSelo", "qSelo", "cEnq"});
        Ipi(t, i);
    }
    t.Registro("Q", {});
    PisCofins(t, i, "Q", "CST_PIS", "vBC_PIS", "pPIS", "vPIS", "qBCProd", "vAliqProd");
    if (Inteiro(i["CST_PIS"]) != 7) {
        t.Campos("R", i, {"vPIS"});
        t.Campos("R02", i, {"vBC_PIS", "pPIS"});
    }
    t.Registro("S", {});
    PisCofins(t, i, "S", "CST_CONFINS", "vBC_COFINS", "pCOFINS", "vCOFINS", "qBCProd_COFINS", "vAliqProd_COFINS");
    return t.Str();
}

std::string RegistrosNota(const Nota& n) {
    const Linha& c = n.cabecalho;
    const bool saida = n.tpnf == "F";
    TextoLido t;
    t.Campos("A", c, {"versao", "id"});
    t.Registro("B", {c["cUF"], c["cNF"], c["natOp"], c["indPag"], c["mod"], c["serie"], std::to_string(n.nNF),
                     c["dEmi"], c["dSaiEnt"], c["tpNF"], c["cMunFG"], c["tpImp"], c["tpEmis"], c["cDV"], c["tpAmb"],
                     c["finNFe"], c["procEmi"], c["verProc"]});
    t.Campos("C", c, {"xNome", "xFant", "IE", "IEST", "IM", "CNAE"});
    t.Campos("C02", c, {"CNPJ"});
    t.Campos("C05", c, {"xLgr", "nro", "xCpl", "xBairro", "cMun", "xMun", "UF", "CEP", "cPais", "xPais", "fone"});
    t.Campos("E", c, {"xNomedest", "IEdest", "ISUF"});
    t.Campos("E" + c["TAG_E02_03"], c, {"CNPJdest"});
    t.Campos("E05", c,
             {"xLgrdest", "nrodest", "xCpldest", "xBairrodest", "cMundest", "xMundest", "UFdest", "CEPdest",
              "cPaisdest", "xPaisdest", "fonedest"});
    if (saida && !c["SEQUENCIAL_LOCAL_ENTREGA"].empty())
        t.Campos("G", c,
                 {"CNPJentr", "xLgrentr", "nroentr", "xCplentr", "xBairroentr", "cMunentr", "xMunentr", "UFentr"});
    int nItem = 0;
    for (const Linha& item : n.itens) t.Str() += RegistrosItem(item, ++nItem);
    t.Registro("W", {});
    t.Campos("W02", c,
             {"vBC_ICMS", "vICMS", "vBCST_ICMS", "vST", "vProd", "vFrete", "vSeg", "vDesc", "vII", "vIPI", "vPIS",
              "vCOFINS", "vOutro", "vNF"});
    t.Campos("X", c, {"modFrete"});
    t.Registro("X03", {c["xNome_TRANS"], c["IE_TRANS"] == "ISENTO" ? std::string(" ") : c["IE_TRANS"],
                       c["xEnder_TRANS"], c["UF_TRANS"], c["xMun_TRANS"]});
    // The column holds the record identifier and the number already ("X04|0123...").
    t.Str() += c["CPF_CNPJ_TRANS"] + "|\r";
    t.Campos("X18", c, {"placa", "UF_placa", "RNTC"});
    t.Campos("X26", c, {"qVol", "esp", "marca", "nVol", "pesoL", "pesoB"});
    if (saida) t.Campos("X33", c, {"nLacre"});
    if (n.tpnf == "F" || n.tpnf == "A") {
        t.Registro("Y", {});
        if (n.titulos.empty()) {
            t.Registro("Y02", {"", "", "", ""});
        } else {
            t.Campos("Y02", n.titulos.front(), {"NFAT", "VOrig", "VDesc", "VLiq"});
            for (const Linha& titulo : n.titulos) t.Campos("Y07", titulo, {"NDup", "DVenc", "VDup"});
        }
    }
    t.Registro("Z", {c["infAdFisco"], c["infCpl"] + n.observacoes});
    return t.Str();
}

std::string ParaWindows1252(std::string_view utf8) {
    // The code points Windows-1252 puts at 0x80-0x9F (0 where it has none).
    static const char32_t k80[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                     0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    std::string r;
    r.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp = core::DecodeCodePoint(utf8, pos);
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            r += static_cast<char>(cp);
            continue;
        }
        char byte = '?';
        for (int k = 0; k < 32; ++k)
            if (k80[k] != 0 && k80[k] == cp) byte = static_cast<char>(0x80 + k);
        r += byte;
    }
    return r;
}

}  // namespace nfetexto
