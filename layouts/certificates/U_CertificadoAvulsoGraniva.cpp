// The stand-alone Graniva certificate and guide: the typed items of the
// stand-alone certificate window and its free texts, on its RDprint1.
#include "frame/U_Texto.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/certificates/TF_CertificadoInspecaoAvulsa.h"
#include "layouts/certificates/U_CertificadoCalfora.h"
#include "layouts/certificates/U_CertificadoCurto.h"
#include "layouts/DescricaoVerificada.h"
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
const QString kUltima = kUltimaFolha;
const QString kNaoUltima = u'!' + kUltimaFolha;

// The band's own columns: a row's weight and volume in their pictures, the
// closing asterisks, an observation line, and the row flags of the sheet band.
const QString kPeso = QStringLiteral("#PESO");
const QString kVolume = QStringLiteral("#VOLUME");
const QString kAsteriscos = QStringLiteral("#ASTERISCOS");
const QString kObservacao = QStringLiteral("#OBS");
const QString kNaoItem = QStringLiteral("#NAO_ITEM");
const QString kSemContinua = QStringLiteral("#SEM_CONTINUA");
const QString kForaDoTopo = QStringLiteral("#FORA_DO_TOPO");
const QString kSoComEspaco = QStringLiteral("#SO_COM_ESPACO");
const QString kLimite = QStringLiteral("#LIMITE");
// The sheet ends over the closing asterisks: the item rows filled the sheet.
const QString kFecho = QStringLiteral("#FECHO");
const QString kJanela = QStringLiteral("janela");

// The texts of the window and the sheet's sums the boxes read: "E" and the
// edit's number, the sums in their pictures, today's date and the company's
// city; a name ending in "_FECHO" only where the sheet ends over the closing
// asterisks, in "_FORA_FECHO" only where it does not.
QVariant valorJanela(TF_CertificadoInspecaoAvulsa& f, const PassoFolha& p, const QString& c, int larguraVolume) {
    const auto soma = [&p](const char* coluna) {
        return core::Decimal::fromVariant(p.somas.value(QString::fromLatin1(coluna)));
    };
    const QLineEdit* edicoes[] = {nullptr, nullptr, f.Edit2,  f.Edit3,  f.Edit4,  f.Edit5,  f.Edit6,  f.Edit7,
                                  f.Edit8, f.Edit9, f.Edit10, f.Edit11, f.Edit12, f.Edit13, f.Edit14, f.Edit15};
    const QDate hoje = QDate::currentDate();
    const bool fecho = p.atual.value(kFecho).toBool();
    if (c.endsWith(QLatin1String("_FORA_FECHO")))
        return fecho ? QVariant() : valorJanela(f, p, c.chopped(11), larguraVolume);
    if (c.endsWith(QLatin1String("_FECHO"))) return fecho ? valorJanela(f, p, c.chopped(6), larguraVolume) : QVariant();
    if (c == u"PESO") return ValorAlinhado(soma("PESO"), "#,##0.000", 15);
    if (c == u"VOLUME") return ValorAlinhado(soma("VOLUME"), "#,##0.00", larguraVolume);
    if (c == u"GRAUS") return f.Edit10->text() + u' ' + f.Edit11->text();
    if (c == u"LACRE") return f.Edit6->text() + QStringLiteral(" / ") + f.Edit14->text();
    if (c == u"DIA") return hoje.toString(QStringLiteral("dd"));
    if (c == u"MES") return MesExtenso(hoje.month());
    if (c == u"ANO2") return hoje.toString(QStringLiteral("yy"));
    if (c == u"ANO4") return hoje.toString(QStringLiteral("yyyy"));
    if (c == u"CIDADE") return f.Q_Empresa.fieldByName("DESCRICAO_CIDADE").asString();
    return edicoes[c.mid(1).toInt()]->text();
}

// The certificate's box, the destination beside the date only where the
// sheet ends over the closing asterisks.
const Posicao kBlocoCertificado[] = {
    {24, 22, S("E8"), {}, c17},          {24, 52, S("E9"), {}, c17},           {24, 76, S("PESO"), {}, c17},
    {24, 97, S("VOLUME"), {}, c17},      {24, 116, S("GRAUS"), {}, c17},       {26, 86, S("E13"), {}, c17},
    {27, 86, S("E2"), {}, c17},          {28, 86, S("E15"), {}, c17},          {28, 36, S("E14"), {}, c17},
    {29, 29, S("E3"), {}, c17},          {29, 86, S("E4"), {}, c17},           {30, 30, S("E5"), {}, c17},
    {30, 86, S("LACRE"), {}, c17},       {31, 61, S("E7"), {}, c17},
    {34, 84, S("E4_FECHO"), {}, c17, kNaoUltima},
    {34, 76, S("DIA"), {}, N},           {34, 86, S("MES"), {}, N},            {34, 126, S("ANO2"), {}, N},
};
// The guide's box, the company's city but where a sheet that does not end
// the guide ends over the closing asterisks.
const Posicao kBlocoGuia[] = {
    {27, 18, S("E8"), {}, c17},          {27, 58, S("E9"), {}, c17},           {27, 122, S("GRAUS"), {}, c17},
    {27, 76, S("PESO"), {}, c17},        {27, 96, S("VOLUME"), {}, c17},       {29, 28, S("E12"), {}, c17},
    {29, 84, S("E13"), {}, c17},         {31, 28, S("\"CARIMBO OFICIAL\""), {}, c17},
    {31, 84, S("E2"), {}, c17},          {32, 35, S("E14"), {}, c17},          {32, 86, S("E15"), {}, c17},
    {34, 33, S("E3"), {}, c17},          {34, 84, S("E4"), {}, c17},           {35, 35, S("E5"), {}, c17},
    {35, 84, S("LACRE"), {}, c17},       {37, 74, S("E7"), {}, c17},
    {39, 72, S("CIDADE"), {}, c17, kUltima}, {39, 72, S("CIDADE_FORA_FECHO"), {}, c17, kNaoUltima},
    {39, 98, S("DIA"), {}, N},           {39, 110, S("MES"), {}, N},           {39, 128, S("ANO4"), {}, N},
};

// Each form: its item area, item columns, the closing asterisks, the
// observation's column, the lines the observation may take on a sheet, and
// whether a sheet continued prints "CONTINUA..." and whether a last line of
// a single character that finds its sheet full is left out.
struct FormaAvulsa {
    int primeiraLinha, linhas;
    int colDescricao, colVolume, colNatureza, larguraVolume;
    int asteriscos;
    int colObservacao, linhasObservacao;
    bool continua, semUltimaDeUm;
    std::span<const Posicao> bloco;
};
const FormaAvulsa kCertificado{11, 12, 9, 97, 110, 10, 73, 9, 0, true, true, kBlocoCertificado};
const FormaAvulsa kGuia{12, 15, 5, 96, 115, 9, 74, 5, 14, false, false, kBlocoGuia};

// The observation's lines of 126, the last one filled with "X", each trimmed
// and without line breaks.
LinhasLayout linhasObservacao(const QString& O, const FormaAvulsa& forma) {
    LinhasLayout linhas;
    for (qsizetype i = 0; i < O.size(); i += 126) {
        QString peca = O.mid(i, 126);
        const bool um = peca.size() == 1;
        if (peca.size() < 126) peca += ReplicaTexto(QStringLiteral("X"), 126 - int(peca.size()));
        QVariantHash l{{kObservacao, DialogoCertificado::RemoveChar(peca.trimmed())}, {kNaoItem, true}};
        if (forma.linhasObservacao > 0) l.insert(kLimite, forma.linhasObservacao);
        if (um && forma.semUltimaDeUm) l.insert(kSoComEspaco, true);
        linhas.push_back(l);
    }
    return linhas;
}

// The typed items, the closing asterisks and the observation's lines as rows
// of the sheet band; the sheet's box at every sheet end.
void imprimeAvulso(TF_CertificadoInspecaoAvulsa& f, const FormaAvulsa& forma, const QString& observacao) {
    f.Q_Certificado_Avulsa.first();
    LinhasLayout linhas = LinhasDoConjunto(f.Q_Certificado_Avulsa);
    for (QVariantHash& l : linhas) {
        l.insert(kPeso, ValorAlinhado(core::Decimal::fromVariant(l.value(QStringLiteral("PESO"))), "#,##0.000", 15));
        l.insert(kVolume, ValorAlinhado(core::Decimal::fromVariant(l.value(QStringLiteral("VOLUME"))), "#,##0.00",
                                        forma.larguraVolume));
        l.insert(kSemContinua, true);
    }
    linhas.push_back(
        {{kAsteriscos, QString(forma.asteriscos, u'*')}, {kNaoItem, true}, {kForaDoTopo, true}, {kFecho, true}});
    for (const QVariantHash& l : linhasObservacao(observacao, forma)) linhas.push_back(l);

    const std::vector<Posicao> item = {{0, forma.colDescricao, S("DESCRICAO"), {}, c17, {}, true},
                                       {0, 76, kPeso, {}, c17, {}, true},
                                       {0, forma.colVolume, kVolume, {}, c17, {}, true},
                                       {0, forma.colNatureza, S("NATUREZA"), {}, c17, {}, true}};
    const std::vector<Posicao> asteriscos = {{0, forma.colDescricao, kAsteriscos, {}, N, {}, true}};
    const std::vector<Posicao> obs = {{0, forma.colObservacao, kObservacao, {}, c17, {}, true}};
    BandaLayout banda;
    banda.fonte = QStringLiteral("itens");
    banda.tipos = {{kAsteriscos, asteriscos}, {kObservacao, obs}, {{}, item}};
    FolhaLayout folha;
    folha.primeiraLinha = forma.primeiraLinha;
    folha.linhas = forma.linhas;
    folha.somas = {QStringLiteral("PESO"), QStringLiteral("VOLUME")};
    folha.coluna = forma.colObservacao;
    folha.fontes = c17;
    folha.risco = QString(126, u'X');
    if (forma.continua) {
        folha.textoContinua = kContinuaCurta;
        folha.colunaContinua = 124;
        folha.fontesContinua = c17;
    }
    folha.colunaNaoItem = kNaoItem;
    folha.colunaSemContinua = kSemContinua;
    folha.colunaForaDoTopo = kForaDoTopo;
    folha.colunaSoComEspaco = kSoComEspaco;
    folha.rodapes = {{kJanela, forma.bloco}};
    folha.continuaNaFolha = true;
    folha.colunaLimite = kLimite;
    folha.linhasRisco = forma.linhasObservacao;
    banda.folha = folha;
    DescricaoLayout d;
    d.banda = banda;

    DadosLayout dados;
    dados.linhas.insert(banda.fonte, [&linhas] { return linhas; });
    dados.camposFolha.insert(kJanela, [&f, &forma](const PassoFolha& p, const QString& c) {
        return valorJanela(f, p, c, forma.larguraVolume);
    });
    VerificaDescricao(QStringLiteral("U_CertificadoAvulsoGraniva"), d);
    ImprimeDescricao(f.RDprint1, d, dados);
    f.Q_Certificado_Avulsa.last();
    f.Q_Certificado_Avulsa.next();
}

} // namespace

void ImprimeCertificadoSanitarioAvulsoGraniva(TF_CertificadoInspecaoAvulsa** forma) {
    TF_CertificadoInspecaoAvulsa& f = formaInformada(forma);
    imprimeAvulso(f, kCertificado, f.Memo1->toPlainText().trimmed());
}

void ImprimeGuiaTransitoAvulsoGraniva(TF_CertificadoInspecaoAvulsa** forma) {
    TF_CertificadoInspecaoAvulsa& f = formaInformada(forma);
    const QString memo = f.Memo1->toPlainText().trimmed();
    imprimeAvulso(f, kGuia, memo.isEmpty() ? QString() : QStringLiteral("OBS:") + memo);
}

} // namespace zelta::layouts
