// The stand-alone Graniva certificate and guide: the typed items of the
// stand-alone certificate window and its free texts, on its RDprint1.
#include "frame/U_Texto.h"
#include "layouts/certificates/TF_CertificadoInspecaoAvulsa.h"
#include "layouts/certificates/U_CertificadoCalfora.h"
#include "layouts/certificates/U_CertificadoCurto.h"
#include "platform/core/Exception.h"

#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace zelta::layouts {

namespace {

TF_CertificadoInspecaoAvulsa& formaInformada(TF_CertificadoInspecaoAvulsa** forma) {
    if (!forma || !*forma) throw Exception(QStringLiteral("Janela de certificado avulso não informada."));
    return **forma;
}

inline QString S(const char* t) { return QString::fromLatin1(t); }
constexpr auto c17 = print::comp17;
constexpr auto N = print::normal;

// The texts of the window and the page's sums the boxes read: "E" and the
// edit's number, the sums in their pictures, today's date and the company's city.
FonteDados fonteJanela(TF_CertificadoInspecaoAvulsa& f, const core::Decimal& peso, const core::Decimal& volume,
                       int larguraVolume) {
    return [&f, &peso, &volume, larguraVolume](const QString& c) -> QVariant {
        const QLineEdit* edicoes[] = {nullptr,   nullptr,   f.Edit2,  f.Edit3,  f.Edit4,  f.Edit5,  f.Edit6,  f.Edit7,
                                      f.Edit8,   f.Edit9,   f.Edit10, f.Edit11, f.Edit12, f.Edit13, f.Edit14, f.Edit15};
        const QDate hoje = QDate::currentDate();
        if (c == u"PESO") return ValorAlinhado(peso, "#,##0.000", 15);
        if (c == u"VOLUME") return ValorAlinhado(volume, "#,##0.00", larguraVolume);
        if (c == u"GRAUS") return f.Edit10->text() + u' ' + f.Edit11->text();
        if (c == u"LACRE") return f.Edit6->text() + QStringLiteral(" / ") + f.Edit14->text();
        if (c == u"DIA") return hoje.toString(QStringLiteral("dd"));
        if (c == u"MES") return MesExtenso(hoje.month());
        if (c == u"ANO2") return hoje.toString(QStringLiteral("yy"));
        if (c == u"ANO4") return hoje.toString(QStringLiteral("yyyy"));
        if (c == u"CIDADE") return f.Q_Empresa.fieldByName("DESCRICAO_CIDADE").asString();
        return edicoes[c.mid(1).toInt()]->text();
    };
}

// The certificate's box, the destination beside the date only where the page continues.
const Posicao kBlocoCertificado[] = {
    {24, 22, S("E8"), {}, c17},          {24, 52, S("E9"), {}, c17},           {24, 76, S("PESO"), {}, c17},
    {24, 97, S("VOLUME"), {}, c17},      {24, 116, S("GRAUS"), {}, c17},       {26, 86, S("E13"), {}, c17},
    {27, 86, S("E2"), {}, c17},          {28, 86, S("E15"), {}, c17},          {28, 36, S("E14"), {}, c17},
    {29, 29, S("E3"), {}, c17},          {29, 86, S("E4"), {}, c17},           {30, 30, S("E5"), {}, c17},
    {30, 86, S("LACRE"), {}, c17},       {31, 61, S("E7"), {}, c17},           {34, 84, S("E4"), {}, c17, S("comDestino")},
    {34, 76, S("DIA"), {}, N},           {34, 86, S("MES"), {}, N},            {34, 126, S("ANO2"), {}, N},
};
// The guide's box, the company's city only where the page continues with items.
const Posicao kBlocoGuia[] = {
    {27, 18, S("E8"), {}, c17},          {27, 58, S("E9"), {}, c17},           {27, 122, S("GRAUS"), {}, c17},
    {27, 76, S("PESO"), {}, c17},        {27, 96, S("VOLUME"), {}, c17},       {29, 28, S("E12"), {}, c17},
    {29, 84, S("E13"), {}, c17},         {31, 28, S("\"CARIMBO OFICIAL\""), {}, c17},
    {31, 84, S("E2"), {}, c17},          {32, 35, S("E14"), {}, c17},          {32, 86, S("E15"), {}, c17},
    {34, 33, S("E3"), {}, c17},          {34, 84, S("E4"), {}, c17},           {35, 35, S("E5"), {}, c17},
    {35, 84, S("LACRE"), {}, c17},       {37, 74, S("E7"), {}, c17},           {39, 72, S("CIDADE"), {}, c17, S("comCidade")},
    {39, 98, S("DIA"), {}, N},           {39, 110, S("MES"), {}, N},           {39, 128, S("ANO4"), {}, N},
};

// An item line on the running row, the observation's line and the page's
// closing marks.
std::vector<Posicao> posicoesItem(int colDescricao, int colVolume, int colNatureza) {
    return {{0, colDescricao, S("DESCRICAO"), {}, c17, {}, true},
            {0, 76, S("#PESO"), {}, c17, {}, true},
            {0, colVolume, S("#VOLUME"), {}, c17, {}, true},
            {0, colNatureza, S("NATUREZA"), {}, c17, {}, true}};
}
const Posicao kContinua[] = {{0, 124, S("\"CONTINUA...\""), {}, c17, {}, true}};
Posicao linhaAsteriscos(int coluna, int n) { return {0, coluna, u'"' + QString(n, u'*') + u'"', {}, N, {}, true}; }
Posicao linhaObservacao(int coluna) { return {0, coluna, S("#OBS"), {}, c17, {}, true}; }

// The page's sums and the rows both layouts share.
struct Avulso {
    TF_CertificadoInspecaoAvulsa& f;
    core::Decimal peso{0}, volume{0};
    int R = 0;

    void item(const QVariantHash& l, std::span<const Posicao> mapa, int larguraVolume) {
        const auto valor = [&l](const char* nome) { return core::Decimal::fromVariant(l.value(QString::fromLatin1(nome))); };
        QVariantHash linha = l;
        linha.insert(QStringLiteral("#PESO"), ValorAlinhado(valor("PESO"), "#,##0.000", 15));
        linha.insert(QStringLiteral("#VOLUME"), ValorAlinhado(valor("VOLUME"), "#,##0.00", larguraVolume));
        ImprimeMapa(f.RDprint1, mapa, [&linha](const QString& c) { return linha.value(c); }, R);
        peso = peso + valor("PESO");
        volume = volume + valor("VOLUME");
        ++R;
    }
    void novaPagina(int primeira) {
        f.RDprint1.Novapagina();
        R = primeira;
        peso = volume = core::Decimal(0);
    }
    void marca(const Posicao& p, int linha) { ImprimeMapa(f.RDprint1, std::span(&p, 1), {}, linha); }
    // The observation's next line of 126, filled with "X".
    void linhaObs(QString& O, int coluna) {
        if (O.size() < 126) O += ReplicaTexto(QStringLiteral("X"), 126 - int(O.size()));
        const QString texto = DialogoCertificado::RemoveChar(O.left(126).trimmed());
        const Posicao p = linhaObservacao(coluna);
        ImprimeMapa(f.RDprint1, std::span(&p, 1), [&texto](const QString&) { return QVariant(texto); }, R++);
        O.remove(0, 126);
    }
    void bloco(std::span<const Posicao> mapa, int larguraVolume, const char* condicao, bool vale) {
        ImprimeMapa(f.RDprint1, mapa, fonteJanela(f, peso, volume, larguraVolume), 0,
                    {{QString::fromLatin1(condicao), [vale] { return vale; }}});
    }
};

} // namespace

void ImprimeCertificadoSanitarioAvulsoGraniva(TF_CertificadoInspecaoAvulsa** forma) {
    constexpr int T = 11, N = 12;
    TF_CertificadoInspecaoAvulsa& f = formaInformada(forma);
    f.Q_Certificado_Avulsa.first();
    const LinhasLayout linhas = LinhasDoConjunto(f.Q_Certificado_Avulsa);
    const std::vector<Posicao> item = posicoesItem(9, 97, 110);
    Avulso a{f};
    a.R = T;
    const auto bloco = [&](bool comDestino) { a.bloco(kBlocoCertificado, 10, "comDestino", comDestino); };
    int ultimo = T;
    for (const QVariantHash& l : linhas) {
        if (a.R - T == N) {
            bloco(false);
            a.novaPagina(T);
        }
        ultimo = a.R;
        a.item(l, item, 10);
    }
    const auto continua = [&](bool comDestino) {
        bloco(comDestino);
        a.marca(kContinua[0], ultimo);
        a.novaPagina(T);
        ultimo = T;
    };
    if (a.R - T == N) continua(true);
    if (a.R != T) a.marca(linhaAsteriscos(9, 73), a.R++);
    // The observation in lines of 126, the last filled with "X", the page's
    // free rows struck out; what finds the page full goes on to the next.
    QString O = f.Memo1->toPlainText().trimmed();
    for (;;) {
        if (a.R - T == N) {
            if (O.size() <= 1) break;
            continua(false);
        }
        a.linhaObs(O, 9);
    }
    bloco(false);
    f.Q_Certificado_Avulsa.last();
    f.Q_Certificado_Avulsa.next();
}

void ImprimeGuiaTransitoAvulsoGraniva(TF_CertificadoInspecaoAvulsa** forma) {
    constexpr int T = 12, N = 15;
    TF_CertificadoInspecaoAvulsa& f = formaInformada(forma);
    f.Q_Certificado_Avulsa.first();
    const LinhasLayout linhas = LinhasDoConjunto(f.Q_Certificado_Avulsa);
    const std::vector<Posicao> item = posicoesItem(5, 96, 115);
    Avulso a{f};
    a.R = T;
    const auto bloco = [&](bool comCidade) { a.bloco(kBlocoGuia, 9, "comCidade", comCidade); };
    for (const QVariantHash& l : linhas) {
        if (a.R - T == N) {
            bloco(true);
            a.novaPagina(T);
        }
        a.item(l, item, 9);
    }
    if (a.R - T == N) {
        bloco(false);
        a.novaPagina(T);
    }
    if (a.R != T) a.marca(linhaAsteriscos(5, 74), a.R++);
    // The observation goes on to a new page when the items leave no room
    // for it; rows are struck out down to the page's fourteenth.
    const QString memo = f.Memo1->toPlainText().trimmed();
    QString O = memo.isEmpty() ? QString() : QStringLiteral("OBS:") + memo;
    for (;;) {
        if (a.R - T >= 14) {
            if (O.isEmpty()) break;
            bloco(true);
            a.novaPagina(T);
        }
        a.linhaObs(O, 5);
    }
    bloco(true);
    f.Q_Certificado_Avulsa.last();
    f.Q_Certificado_Avulsa.next();
}

} // namespace zelta::layouts
