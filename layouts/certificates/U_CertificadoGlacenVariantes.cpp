// The host window's Glacen_Morendo, Bravia and Quetzo certificates: members
// of the full-style family with their own geometry and footer cells.
#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/certificates/TF_CertificadoInspecao.h"
#include "layouts/certificates/U_CertificadoCompleto.h"

namespace zelta::layouts {

namespace {

const QString kUltima = kUltimaFolha;
const QString kNaoUltima = QStringLiteral("!") + kUltimaFolha;

// Moves the cell of that field (the first with it) to another column, and
// adds a copy at `coluna` under the condition: the foot cells that stand
// elsewhere on some sheets.
QString nega(const QString& quando) { return quando.startsWith(u'!') ? quando.mid(1) : QStringLiteral("!") + quando; }

void desloca(std::vector<Posicao>& rodape, const char* campo, int coluna, const QString& quando) {
    for (Posicao& p : rodape)
        if (p.conteudo == QLatin1String(campo) && p.quando.isEmpty()) {
            Posicao outra = p;
            p.quando = nega(quando);
            outra.coluna = coluna;
            outra.quando = quando;
            rodape.push_back(outra);
            return;
        }
}

// Replaces the field's cell by a typed part at its place and the rest (the
// report's or "DIVERSOS") under the given column rule.
void divide(std::vector<Posicao>& rodape, const char* campo, const char* digitado, const char* relatorio) {
    for (Posicao& p : rodape)
        if (p.conteudo == QLatin1String(campo)) {
            Posicao d = p;
            d.conteudo = QString::fromLatin1(digitado);
            p.conteudo = QString::fromLatin1(relatorio);
            rodape.push_back(d);
            return;
        }
}

// The date cells printed as today's under `hoje`, the certificate's under
// each of the other conditions (together, the rest of the cases).
void dataDeHoje(std::vector<Posicao>& rodape, const QString& hoje, std::initializer_list<QString> certificado) {
    std::vector<Posicao> novas;
    for (Posicao& p : rodape)
        if (p.conteudo == u"DIA" || p.conteudo == u"MES" || p.conteudo == u"ANO") {
            Posicao h = p;
            h.conteudo += QStringLiteral("_HOJE");
            h.quando = hoje;
            novas.push_back(h);
            bool primeira = true;
            for (const QString& quando : certificado) {
                if (primeira) {
                    p.quando = quando;
                    primeira = false;
                    continue;
                }
                Posicao c = p;
                c.quando = quando;
                novas.push_back(c);
            }
        }
    rodape.insert(rodape.end(), novas.begin(), novas.end());
}

constexpr int kLinhasMorendo[8] = {38, 40, 42, 44, 46, 48, 50, 53};
constexpr ColunasRodape kColMorendo{30, 60, 77, 100, 132, 37, 110, 37, 112, 40,
                                    112, 34, 112, 49, 112, 90, 64, 101, 117, 150};

// The divided cell's typed part and the report's rest share its place on the
// sheets where the rest does not move to column 115.
const SobreposicaoConhecida kSobreposicoesMorendo[] = {
    {"rodapé", 46, 112, "o destino digitado e o do relatório no mesmo lugar: o digitado, depois, cobre o do relatório"},
    {"rodapé", 42, 112,
     "o consignatário digitado e o do relatório no mesmo lugar: o digitado, depois, cobre o do relatório"},
};

DescricaoLayout morendo(MembroCompleto& m, bool comestivel) {
    ColunasRodape c = kColMorendo;
    if (!comestivel) {
        c.graus = 130;
        c.cidade = 62;
    }
    std::vector<Posicao> rodape = RodapeCompleto(kLinhasMorendo, c);
    // Some of the form's cells stand at column 115 on some sheets.
    if (comestivel) {
        divide(rodape, "DESTINO", "DESTINO_DIGITADO", "DESTINO_RELATORIO");
        desloca(rodape, "DESTINO_RELATORIO", 115, kUltima);
        desloca(rodape, "NUMERO_LACRE", 115, kUltima);
    } else {
        divide(rodape, "CONSIGNATARIO", "CONSIGNATARIO_DIGITADO", "CONSIGNATARIO_RELATORIO");
        desloca(rodape, "CONSIGNATARIO_RELATORIO", 115, kUltima);
        desloca(rodape, "NUMERO_LACRE", 115, kNaoUltima);
    }
    DescricaoLayout d = DescricaoCompleta(m, 20, 16, {8, 77, 100, 130}, std::move(rodape));
    d.sobreposicoes = kSobreposicoesMorendo;
    return d;
}

constexpr int kLinhasBraviaComestivel[8] = {35, 37, 39, 41, 43, 45, 47, 49};
constexpr int kLinhasBraviaNaoComestivel[8] = {34, 36, 38, 40, 42, 45, 47, 49};
constexpr ColunasRodape kColBraviaComestivel{34, 64, 84, 107, 126, 41, 110, 41, 110, 53,
                                             110, 40, 110, 53, 110, 103, 57, 96, 112, 146};
constexpr ColunasRodape kColBraviaNaoComestivel{34, 64, 82, 104, 124, 41, 110, 41, 110, 53,
                                                110, 40, 110, 53, 110, 99, 66, 105, 119, 154};

// Bravia: Glacen's form four columns right; the date line is today's unless
// the company prints its own certificate data.
DescricaoLayout bravia(MembroCompleto& m, bool comestivel) {
    std::vector<Posicao> rodape = comestivel ? RodapeCompleto(kLinhasBraviaComestivel, kColBraviaComestivel)
                                             : RodapeCompleto(kLinhasBraviaNaoComestivel, kColBraviaNaoComestivel);
    dataDeHoje(rodape, QStringLiteral("!") + kDadosCertificado, {kDadosCertificado});
    return comestivel ? DescricaoCompleta(m, 18, 16, {12, 84, 107, 126}, std::move(rodape))
                      : DescricaoCompleta(m, 18, 14, {12, 82, 104, 123}, std::move(rodape));
}

// Quetzo's own footer map, edible or not.
DescricaoLayout quetzo(MembroCompleto& m, bool comestivel) {
    const auto c = [comestivel](int l1, int c1, int l0, int c0, const char* campo) {
        return comestivel ? CelulaRodape(l1, c1, campo) : CelulaRodape(l0, c0, campo);
    };
    std::vector<Posicao> rodape = {
        c(37, 30, 36, 30, "NOTAS"),          c(37, 60, 36, 60, "SERIE"),
        c(37, 80, 36, 78, "PESO_FOLHA"),     c(37, 103, 36, 100, "QUANTIDADE_FOLHA"),
        c(37, 122, 39, 120, "GRAUS"),        c(40, 37, 39, 37, "PONTO_EMBARQUE"),
        c(40, 106, 39, 106, "REMETENTE"),    c(41, 37, 41, 37, "MARCA"),
        c(41, 110, 41, 106, "CONSIGNATARIO"), c(43, 49, 43, 49, "ORIGEM"),
        c(43, 110, 43, 106, "EMBARCADOR"),   c(44, 36, 45, 36, "PLACA"),
        c(44, 106, 45, 106, "DESTINO"),      c(44, 49, 45, 49, "HORA_LACRE"),
        c(45, 106, 47, 110, "NUMERO_LACRE"), c(47, 88, 50, 88, "VIAS"),
        c(53, 64, 53, 52, "CIDADE"),         c(53, 101, 53, 86, "DIA"),
        c(53, 115, 53, 105, "MES"),          c(53, 150, 53, 140, "ANO"),
    };
    // Edible page changes print today's date unless the company prints its own data.
    if (comestivel)
        dataDeHoje(rodape, kNaoUltima + QStringLiteral("+!") + kDadosCertificado,
                   {kUltima, kNaoUltima + u'+' + kDadosCertificado});
    return comestivel ? DescricaoCompleta(m, 20, 16, {8, 80, 103, 122}, std::move(rodape))
                      : DescricaoCompleta(m, 24, 11, {8, 78, 100, 119}, std::move(rodape));
}

} // namespace

const MembroCompleto& MembroCertificadoGlacenMorendo() {
    static const MembroCompleto m = [] {
        MembroCompleto m;
        m.comestivel = morendo(m, true);
        m.naoComestivel = morendo(m, false);
        m.tagSelect = QStringLiteral("/*PRG# 6111*/");
        m.corteConsignatario = 36;
        m.dataDaEstacao = true;
        m.semHoraLacre = QStringLiteral("XXXXXX");
        m.anoCurto = true;
        return m;
    }();
    return m;
}

const MembroCompleto& MembroCertificadoBravia() {
    static const MembroCompleto m = [] {
        MembroCompleto m;
        m.comestivel = bravia(m, true);
        m.naoComestivel = bravia(m, false);
        m.dataDoRelatorio = true;
        m.memoSemAparar = true;
        m.tagSelect = QStringLiteral("/*PRG# 8159*/");
        m.embarcadorPorEmpresa = {{2, QStringLiteral("FRIGORIFICO GLACEN S/A")},
                                  {6, QStringLiteral("IND. COM. ALIM. NOVA VESPERA LTDA")}};
        // The inedible date line's four-digit year starts at column 154 in
        // comp17 on a 20-cpi page: its last character ends inside column 158.
        m.pagina = PaginaLayout{57, 158, print::Oito, print::S20cpp, {}};
        return m;
    }();
    return m;
}

const MembroCompleto& MembroCertificadoQuetzo() {
    static const MembroCompleto m = [] {
        MembroCompleto m;
        m.comestivel = quetzo(m, true);
        m.naoComestivel = quetzo(m, false);
        m.dataDoRelatorio = true;
        m.memoSemAparar = true;
        m.campoPlaca = QStringLiteral("PLACA_VEICULO");
        m.remetenteFixo = QStringLiteral("FRIGORIFICO QUETZO LTDA");
        m.origemSifDaLinha = true;
        m.tagSelect = QStringLiteral("/*PRG# 8165*/");
        m.pagina = PaginaLayout{57, 155, print::Oito, print::S20cpp, {}};
        return m;
    }();
    return m;
}

void ImprimeCertificadoSanitarioGlacenMorendo(TF_CertificadoInspecao** forma) {
    ImprimeCertificadoCompleto(**forma, MembroCertificadoGlacenMorendo());
}
void ImprimeCertificadoSanitarioBravia(TF_CertificadoInspecao** forma) {
    ImprimeCertificadoCompleto(**forma, MembroCertificadoBravia());
}
void ImprimeCertificadoSanitarioQuetzo(TF_CertificadoInspecao** forma) {
    ImprimeCertificadoCompleto(**forma, MembroCertificadoQuetzo());
}

} // namespace zelta::layouts
