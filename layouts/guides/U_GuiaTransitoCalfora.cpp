#include "layouts/guides/U_GuiaTransitoCalfora.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/DescricaoVerificada.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/U_JustificaTexto.h"
#include "layouts/certificates/U_CertificadoCalfora.h"
#include "layouts/certificates/U_CertificadoCurto.h"
#include "layouts/guides/U_FolhaGuia.h"
#include "platform/core/Exception.h"
#include "platform/ui/DataControls.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimeEdit>

namespace zelta::layouts {

const char* const kRemetentePlantaGuiaCalfora = "SOLVERRAS";

namespace {

const char* const kRelatorioGuiaCalfora[] = {
    "SELECT TMP.*",
    ", DECODE(NOTA_INI, NOTA_FIM, TO_CHAR(NOTA_INI), NOTA_INI||' a '||NOTA_FIM) NOTAS",
    ", DECODE(CONSIGNATARIO_INI, CONSIGNATARIO_FIM, CONSIGNATARIO_INI, 'DIVERSOS') CONSIGNATARIO",
    ", DECODE(DESTINO_INI, DESTINO_FIM, DESTINO_INI, 'DIVERSOS') DESTINO",
    ", DECODE(ENDERECO_DESTINO_INI, ENDERECO_DESTINO_FIM, ENDERECO_DESTINO_INI, 'DIVERSOS') ENDERECO_DESTINO",
    "FROM (",
    "SELECT",
    "DECODE(C.DESCRICAO,NULL,NVL(PROD.DESCRICAO_CERTIFICADO,PROD.DESCRICAO_FATURAMENTO), C.DESCRICAO) DESCRICAO,",
    "PROD.ESPECIE_VOLUME NATUREZA_VOLUME,",
    "EMPRESA.CIDADE||' - '||EMPRESA.UF PONTO_EMBARQUE,",
    "EMPRESA.CIDADE,",
    "EMPRESA.ENDERECO||' '||EMPRESA.NUMERO ENDERECO_ORIGEM,",
    "EMPRESA.RAZAO_SOCIAL REMETENTE,",
    "MAX(NVL(NOTA.MARCA, ' ')) MARCA,",
    "MIN(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_INI,",
    "MAX(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_FIM,",
    "EMPRESA.ESTABELECIMENTO_ORIGEM,",
    "EMPRESA.RAZAO_SOCIAL EMBARCADOR,",
    "SUBSTR(ZELTA_FRO.DESCRICAO_EQUIPAMENTO(ROMANEIO.CODIGO_VEICULO),1,100)||' PLACA: '||ROMANEIO.PLACA_VEICULO MEIO_TRANSPORTE,",
    "ROMANEIO.PLACA_VEICULO,",
    "MIN(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_INI,",
    "MAX(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_FIM,",
    "MIN(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_INI,",
    "MAX(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_FIM,",
    "TO_CHAR(ROMANEIO.DATA_SAIDA, 'HH24:MI') HORA_LACRE,",
    "ROMANEIO.NUMERO_LACRE,",
    "MIN(MIN(NOTA.NOTA_SAIDA)) OVER() NOTA_INI,",
    "MAX(MAX(NOTA.NOTA_SAIDA)) OVER() NOTA_FIM,",
    "DECODE(NVL(C.QUANTIDADE,0), 0, SUM(ITEM.QUANTIDADE), SUM(ITEM.QUANTIDADE) * NVL(C.QUANTIDADE,0)) QUANTIDADE,",
    "DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100)) PESO,",
    "COUNT(*) OVER() QUANTIDADE_TOTAL,",
    "SUM(DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100))) OVER() PESO_TOTAL,",
    "NOTA.DATA_EMISSAO,",
    "EMPRESA.SIF,",
    "PROD.SEQUENCIAL_PRODUTO,",
    "PED.SEQUENCIAL_PEDIDO,",
    "PROD.CODIGO_PRODUTO",
    "FROM ZELTA_MAT.NOTA_SAIDA NOTA, ZELTA_FIN.CLIENTE, ZELTA_FIS.EMPRESA, ZELTA_VEN.ROMANEIO, "
    "ZELTA_VEN.ITEM_SAIDA_PRODUTO ITEM, ZELTA_VEN.PRODUTO PROD, ZELTA_VEN.PEDIDO PED, ZELTA_VEN.COMPOSICAO_CERTIFICADO C",
    "WHERE NOTA.CODIGO_CLIENTE = CLIENTE.CODIGO_CLIENTE",
    "AND NOTA.CODIGO_EMPRESA = EMPRESA.CODIGO_EMPRESA",
    "AND NOTA.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO",
    "AND NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA",
    "AND NOTA.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO",
    "AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO",
    "AND PED.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO",
    "AND ITEM.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO(+)",
    "AND PED.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE=0)",
    "AND (NOTA.SITUACAO = 'G' OR NOTA.SITUACAO = 'I')",
    "GROUP BY PROD.DESCRICAO_CERTIFICADO, PROD.DESCRICAO_FATURAMENTO, PROD.ESPECIE_VOLUME, PROD.SEQUENCIAL_PRODUTO, "
    "PROD.CODIGO_PRODUTO, EMPRESA.CIDADE||' - '||EMPRESA.UF, EMPRESA.CIDADE, EMPRESA.ENDERECO||' '||EMPRESA.NUMERO, "
    "EMPRESA.RAZAO_SOCIAL, EMPRESA.ESTABELECIMENTO_ORIGEM, EMPRESA.RAZAO_SOCIAL, ROMANEIO.NUMERO_LACRE, "
    "ROMANEIO.DATA_SAIDA, ROMANEIO.CODIGO_VEICULO, ROMANEIO.PLACA_VEICULO, NOTA.DATA_EMISSAO, PED.SEQUENCIAL_PEDIDO, "
    "EMPRESA.SIF, C.QUANTIDADE, C.PERCENTUAL, C.DESCRICAO",
    ") TMP ORDER BY CODIGO_PRODUTO",
};

QString coluna(const QVariantHash& l, const char* nome) { return l.value(QString::fromLatin1(nome)).toString(); }
core::Decimal valor(const QVariantHash& l, const char* nome) {
    return core::Decimal::fromVariant(l.value(QString::fromLatin1(nome)));
}

// The first row's sender and shipper; the plant as the sender means company
// 3 and the Calfora firm, whatever the edits hold. Otherwise an edit given
// and not blank takes the row's place.
std::pair<QString, QString> remetentes(const QVariantHash& primeira, const QLineEdit* remetente,
                                       const QLineEdit* embarcador) {
    if (coluna(primeira, "REMETENTE") == QString::fromLatin1(kRemetentePlantaGuiaCalfora))
        return {db::Query::scalar(QStringLiteral("Select Razao_Social from zelta_fis.empresa where codigo_empresa = 3"), {},
                                  QString())
                    .toString(),
                QString::fromLatin1(kEmbarcadorCalfora)};
    const auto editado = [](const QLineEdit* e, const QString& linha) {
        return e && !e->text().trimmed().isEmpty() ? e->text() : linha;
    };
    return {editado(remetente, coluna(primeira, "REMETENTE")), editado(embarcador, coluna(primeira, "EMBARCADOR"))};
}

using print::comp17;
using print::normal;

const QString kObservacao = QStringLiteral("OBSERVACAO_GUIA");
// The columns each sheet sums.
std::vector<QString> somasCalfora() { return {QStringLiteral("PESO"), QStringLiteral("QUANTIDADE")}; }
// An item row: the description, the weight at 76 in 15, the quantity in 9, the kind of volume.
const Posicao kItem5[] = {
    NaLinhaGuia(5, QStringLiteral("DESCRICAO"), comp17),
    NaLinhaGuia(76, QStringLiteral("PESO"), comp17, "", {mascara("#,##0.000"), alinhaDireita(15)}),
    NaLinhaGuia(96, QStringLiteral("QUANTIDADE"), comp17, "", {mascara("#,##0.00"), alinhaDireita(9)}),
    NaLinhaGuia(115, QStringLiteral("NATUREZA_VOLUME"), comp17),
};
const Posicao kItem9[] = {
    NaLinhaGuia(9, QStringLiteral("DESCRICAO"), comp17),
    NaLinhaGuia(76, QStringLiteral("PESO"), comp17, "", {mascara("#,##0.000"), alinhaDireita(15)}),
    NaLinhaGuia(97, QStringLiteral("QUANTIDADE"), comp17, "", {mascara("#,##0.00"), alinhaDireita(9)}),
    NaLinhaGuia(110, QStringLiteral("NATUREZA_VOLUME"), comp17),
};

// The long footer of rows 27 to 39 (Calfora's guide and GranivaBeef's page
// footer); the transfer switch's edits in place of the row's, when given.
struct Longo {
    QString remetente, consignatario, embarcador;
    QDate data;
    bool transferencia = false;
    bool cidade = true;
    bool viasSemZero = false;
};
const Posicao kRodapeLongo[] = {
    CelulaGuia(27, 18, "NOTAS"),           CelulaGuia(27, 58, "SERIE"),       CelulaGuia(27, 122, "GRAUS"),
    CelulaGuia(29, 28, "PONTO_EMBARQUE"),  CelulaGuia(29, 84, "REMETENTE"),   CelulaGuia(31, 28, "CARIMBO"),
    CelulaGuia(31, 84, "CONSIGNATARIO"),   CelulaGuia(32, 35, "ORIGEM"),      CelulaGuia(32, 86, "EMBARCADOR"),
    CelulaGuia(34, 33, "MEIO_TRANSPORTE"), CelulaGuia(34, 86, "DIVERSOS"),    CelulaGuia(34, 84, "DESTINO"),
    CelulaGuia(35, 35, "HORA_LACRE"),      CelulaGuia(35, 84, "LACRE"),       CelulaGuia(37, 74, "VIAS"),
    CelulaGuia(39, 72, "CIDADE"),          CelulaGuia(39, 98, "DIA", normal), CelulaGuia(39, 110, "MES", normal),
    CelulaGuia(39, 128, "ANO", normal),
};
// The page's totals on the long footer's first row.
const Posicao kTotaisLongo[] = {
    {27, 76, QStringLiteral("PESO"), {mascara("#,##0.000"), alinhaDireita(15)}, comp17},
    {27, 96, QStringLiteral("QUANTIDADE"), {mascara("#,##0.00"), alinhaDireita(9)}, comp17},
};

QVariant valorLongo(TF_CertificadoInspecao& f, const Longo& v, const QVariantHash& l, const QString& c) {
    const bool diversos = f.ImprimeDiversos;
    if (c == u"SERIE") return f.edSerie->text();
    if (c == u"GRAUS") return f.edGrau1->text() + u' ' + f.edGrau2->text();
    if (c == u"PONTO_EMBARQUE") return v.transferencia ? f.edtPontoEmbarque->text() : coluna(l, "PONTO_EMBARQUE");
    if (c == u"REMETENTE") return v.transferencia ? f.edtRemetente->text() : v.remetente;
    if (c == u"CARIMBO") return QStringLiteral("CARIMBO OFICIAL");
    if (c == u"CONSIGNATARIO") return diversos ? QStringLiteral("DIVERSOS") : v.consignatario;
    if (c == u"ORIGEM") {
        const QString estabelecimento = coluna(l, "ESTABELECIMENTO_ORIGEM");
        return v.transferencia              ? f.edtEstabelecimentoOrigem->text()
               : !estabelecimento.isEmpty() ? estabelecimento
                                            : QStringLiteral("S.I.F ") + coluna(l, "SIF");
    }
    if (c == u"EMBARCADOR") return v.transferencia ? f.edtEmbarcador->text() : v.embarcador;
    if (c == u"DIVERSOS") return diversos ? QStringLiteral("DIVERSOS") : QString();
    if (c == u"DESTINO") return diversos ? QString() : coluna(l, "DESTINO");
    if (c == u"HORA_LACRE") return f.ZozazoDateTimeEdit3->time().toString(QStringLiteral("HH:mm:ss"));
    if (c == u"LACRE") return coluna(l, "NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + coluna(l, "SIF");
    if (c == u"VIAS")
        return !v.viasSemZero || f.edVias->value() > 0 ? Picture(QStringLiteral("00"), f.edVias->value()) : QString();
    if (c == u"CIDADE") return v.cidade ? coluna(l, "CIDADE") : QString();
    if (c == u"DIA") return v.data.toString(QStringLiteral("dd"));
    if (c == u"MES") return MesExtenso(v.data.month());
    if (c == u"ANO") return v.data.toString(QStringLiteral("yyyy"));
    return l.value(c);
}

bool metodoC() {
    return LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() == QStringLiteral("METODO_C");
}

// --- Calfora: the observation as a block at the foot of the item area ------------

const DescricaoLayout& descricaoCalfora() {
    static const DescricaoLayout d = Verificada(QStringLiteral("U_GuiaTransitoCalfora (descricaoCalfora)"), [] {
        constexpr int W = 126;
        FolhaLayout folha = FolhaGuia(12, 15, somasCalfora());
        folha.coluna = 5;
        folha.fontes = comp17;
        folha.risco = ReplicaCaractere(u'*', 74);
        folha.colunaObservacao = kObservacao;
        folha.larguraObservacao = W;
        FolhaLayout::ObservacaoEmBloco bloco;
        bloco.abertura = ReplicaTexto(QStringLiteral("*"), W) + QStringLiteral("Obs:");
        bloco.semPecaDeUmCaractere = true;
        bloco.fontesRisco = normal;
        // A one-character observation prints too.
        bloco.tambemSemItens = true;
        folha.emBloco = bloco;
        folha.rodapes = {{kFonteGuia, kRodapeLongo}, {kFonteFolha, kTotaisLongo}};
        return DescricaoGuia({{{}, kItem5}}, folha);
    }());
    return d;
}

void imprimeCalfora(TF_CertificadoInspecao& f) {
    const QString memo = f.Memo1->toPlainText().trimmed();
    AbreRelatorioGuiaTransitoCalfora(f.Q_Relatorio);
    f.Q_Relatorio.first();
    LinhasLayout linhas = LinhasGuia(f.Q_Relatorio, somasCalfora());
    for (QVariantHash& l : linhas) l.insert(kObservacao, memo);
    const QVariantHash primeira = linhas.empty() ? QVariantHash() : linhas.front();
    const QString consignatario =
        f.edit_consignatario->text().trimmed().isEmpty() ? coluna(primeira, "CONSIGNATARIO") : f.edit_consignatario->text();
    const QDate data = f.dataEmissao().isValid() ? f.dataEmissao() : QDate::currentDate();
    const auto [remetente, embarcador] = remetentes(primeira, f.edit_remetente, f.edit_embarcador);
    const Longo longo{remetente, consignatario, embarcador, data, f.CheckBox2->isChecked(), true, true};
    DadosLayout dados;
    dados.linhas.insert(kItensGuia, [&linhas] { return linhas; });
    GanchosGuia(f, dados, metodoC());
    dados.camposLinha.insert(kFonteGuia,
                             [&](const QVariantHash& l, const QString& c) { return valorLongo(f, longo, l, c); });
    // The band's rows: the report's item rows (its query selects "TMP.*", so
    // they are known once it is open) and the observation each one carries.
    DescricaoLayout d = descricaoCalfora();
    d.colunas.insert(kItensGuia, ColunasDoConjunto(f.Q_Relatorio, {kObservacao, kNotaGuia}));
    VerificaDescricao(QStringLiteral("U_GuiaTransitoCalfora (descricaoCalfora)"), d);
    ImprimeDescricao(f.RDprint2, d, dados);
    f.Q_Relatorio.last();
    f.Q_Relatorio.next();
}

// --- CalforaNorte: no page totals' shipper rule; the memo as justified lines ------

const Posicao kAsteriscos9[] = {NaLinhaGuia(9, LiteralGuia(ReplicaCaractere(u'*', 74)), normal)};
// "OBS:" on the memo's first line and on a page's first line; the line's text over it.
const Posicao kMemoNorte[] = {
    NaLinhaGuia(9, LiteralGuia(QStringLiteral("OBS:")), normal, "PRIMEIRA"),
    NaLinhaGuia(9, LiteralGuia(QStringLiteral("OBS:")), normal, "topoDaFolha"),
    NaLinhaGuia(9, kLinhaMemoGuia, normal),
};
const Posicao kRodapeNorte[] = {
    CelulaGuia(24, 22, "NOTAS"),        CelulaGuia(24, 52, "SERIE"),         CelulaGuia(24, 116, "GRAUS"),
    CelulaGuia(26, 86, "REMETENTE"),    CelulaGuia(27, 86, "CONSIGNATARIO"), CelulaGuia(28, 24, "ORIGEM_ITENS"),
    CelulaGuia(28, 30, "ORIGEM_NOTAS"), CelulaGuia(28, 86, "EMBARCADOR"),    CelulaGuia(29, 28, "MEIO_TRANSPORTE"),
    CelulaGuia(29, 86, "DESTINO"),      CelulaGuia(30, 30, "HORA_LACRE"),    CelulaGuia(30, 86, "LACRE"),
    CelulaGuia(31, 61, "VIAS"),         CelulaGuia(34, 78, "DIA", normal),   CelulaGuia(34, 88, "MES", normal),
    CelulaGuia(34, 128, "ANO", normal),
};
const Posicao kTotaisNorte[] = {
    {24, 76, QStringLiteral("PESO"), {mascara("#,##0.000"), alinhaDireita(15)}, comp17},
    {24, 96, QStringLiteral("QUANTIDADE"), {mascara("#,##0.00"), alinhaDireita(10)}, comp17},
};

const SobreposicaoConhecida kSobreposicoesNorte[] = {
    {"memorando", 0, 9, "o texto da linha cobre o \"OBS:\" da primeira linha e do topo da folha"},
};

const DescricaoLayout& descricaoCalforaNorte() {
    static const DescricaoLayout d = Verificada(QStringLiteral("U_GuiaTransitoCalfora (descricaoCalforaNorte)"), [] {
        FolhaLayout folha = FolhaGuia(11, 12, somasCalfora());
        folha.rodapes = {{kFonteGuia, kRodapeNorte}, {kFonteFolha, kTotaisNorte}};
        DescricaoLayout d =
            DescricaoGuia({{kLinhaMemoGuia, kMemoNorte}, {kAsteriscosGuia, kAsteriscos9}, {{}, kItem9}}, folha);
        d.sobreposicoes = kSobreposicoesNorte;
        return d;
    }());
    return d;
}

void imprimeCalforaNorte(TF_CertificadoInspecao& f) {
    f.Q_Relatorio.first();
    LinhasLayout linhas = LinhasGuia(f.Q_Relatorio, somasCalfora());
    const LinhasLayout itens = linhas;
    const QVariantHash primeira = linhas.empty() ? QVariantHash() : linhas.front();
    const QString consignatario = coluna(primeira, "CONSIGNATARIO");
    const QString texto = f.Memo1->toPlainText();
    // The memo padded with " X" and cut to eight lines as it wraps.
    QStringList memo;
    for (const QString& l :
         LinhasQuebradas(texto.trimmed() + ReplicaTexto(QStringLiteral(" X"), 584), kLarguraMemoGuiaCalforaNorte)
             .mid(0, 8))
        memo << u' ' + JustificaTexto(l, kLarguraMemoGuiaCalforaNorte);
    AcrescentaNotasGuia(linhas, itens, somasCalfora(), 12, !texto.isEmpty(), memo);
    DadosLayout dados;
    dados.linhas.insert(kItensGuia, [&linhas] { return linhas; });
    GanchosGuia(f, dados, metodoC());
    const QDate hoje = QDate::currentDate();
    dados.camposLinha.insert(kFonteGuia, [&, hoje](const QVariantHash& l, const QString& c) -> QVariant {
        if (c == u"SERIE") return f.edSerie->text();
        if (c == u"GRAUS") return f.edGrau1->text() + u' ' + f.edGrau2->text();
        if (c == u"CONSIGNATARIO") return f.ImprimeDiversos ? QStringLiteral("DIVERSOS") : consignatario;
        // The origin's column: 24 where the items change the page, 30 where the notes do and at the end.
        if (c == u"ORIGEM_ITENS") return l.contains(kNotaGuia) ? QString() : coluna(l, "ESTABELECIMENTO_ORIGEM");
        if (c == u"ORIGEM_NOTAS") return l.contains(kNotaGuia) ? coluna(l, "ESTABELECIMENTO_ORIGEM") : QString();
        if (c == u"DESTINO") return f.ImprimeDiversos ? QStringLiteral("DIVERSOS") : coluna(l, "DESTINO");
        if (c == u"HORA_LACRE") return f.ZozazoDateTimeEdit3->time().toString(QStringLiteral("HH:mm:ss"));
        if (c == u"LACRE") return coluna(l, "NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + coluna(l, "SIF");
        if (c == u"VIAS") return Picture(QStringLiteral("00"), f.edVias->value());
        if (c == u"DIA") return hoje.toString(QStringLiteral("dd"));
        if (c == u"MES") return MesExtenso(hoje.month());
        if (c == u"ANO") return hoje.toString(QStringLiteral("yy"));
        return l.value(c);
    });
    ImprimeDescricao(f.RDprint2, descricaoCalforaNorte(), dados);
    f.Q_Relatorio.last();
    f.Q_Relatorio.next();
}

// GranivaBeef's variant of the guide's query: the invoices kept apart
// (NOTAS per row, in the group), the product's SIF, ordered by invoice.
QStringList relatorioGranivaBeef() {
    QStringList linhas;
    for (const char* parte : kRelatorioGuiaCalfora) {
        QString l = QString::fromUtf8(parte);
        if (l.startsWith(QLatin1String(", DECODE(NOTA_INI"))) continue;
        if (l.startsWith(QLatin1String("MIN(MIN(NOTA.NOTA_SAIDA))"))) l = QStringLiteral("NOTA.NOTA_SAIDA NOTAS,");
        else if (l.startsWith(QLatin1String("MAX(MAX(NOTA.NOTA_SAIDA))"))) continue;
        else if (l == QLatin1String("EMPRESA.SIF,") || l == QLatin1String("PROD.SEQUENCIAL_PRODUTO,")) continue;
        else if (l == QLatin1String("PED.SEQUENCIAL_PEDIDO,")) continue;
        else if (l == QLatin1String("PROD.CODIGO_PRODUTO"))
            l = QStringLiteral("PROD.SIF,\nPROD.CODIGO_PRODUTO,\nPED.SEQUENCIAL_PEDIDO");
        else if (l.startsWith(QLatin1String("GROUP BY")))
            l.replace(QStringLiteral(" PROD.SEQUENCIAL_PRODUTO,"), QString())
                .replace(QStringLiteral("NOTA.DATA_EMISSAO,"), QStringLiteral("NOTA.DATA_EMISSAO, NOTA.NOTA_SAIDA,"))
                .replace(QStringLiteral("EMPRESA.SIF,"), QStringLiteral("PROD.SIF,"));
        else if (l.startsWith(QLatin1String(") TMP ORDER BY")))
            l = QStringLiteral(") TMP ORDER BY NOTAS, CODIGO_PRODUTO");
        linhas << l.split(u'\n');
    }
    return linhas;
}

// --- GranivaBeef: a guide per invoice, its own end block -------------------------

const Posicao kAsteriscos5[] = {NaLinhaGuia(5, LiteralGuia(ReplicaCaractere(u'*', 74)), normal)};
const Posicao kMemoGranivaBeef[] = {
    NaLinhaGuia(5, LiteralGuia(QStringLiteral("OBS:")), comp17, "PRIMEIRA"),
    NaLinhaGuia(5, LiteralGuia(QStringLiteral("OBS:")), comp17, "topoDaFolha"),
    NaLinhaGuia(9, kLinhaMemoGuia, normal),
};
// Table A: the end of an invoice's guide, over that invoice's last row.
const Posicao kRodapeNotaGranivaBeef[] = {
    CelulaGuia(24, 22, "NOTA_A"),          CelulaGuia(24, 52, "SERIE_A"),       CelulaGuia(24, 76, "PESO_A"),
    CelulaGuia(24, 97, "QUANTIDADE_A"),    CelulaGuia(24, 116, "GRAUS_A"),      CelulaGuia(26, 86, "REMETENTE_A"),
    CelulaGuia(27, 86, "CONSIGNATARIO_A"), CelulaGuia(28, 86, "EMBARCADOR_A"),  CelulaGuia(29, 29, "MEIO_TRANSPORTE_A"),
    CelulaGuia(29, 86, "DESTINO_A"),       CelulaGuia(30, 30, "HORA_LACRE_A"),  CelulaGuia(30, 86, "NUMERO_LACRE_A"),
    CelulaGuia(31, 61, "VIAS_A"),          CelulaGuia(34, 76, "DIA_A", normal), CelulaGuia(34, 86, "MES_A", normal),
    CelulaGuia(34, 126, "ANO_A", normal),
};
// Table B's totals (a full page and the end of the print).
const Posicao kTotaisGranivaBeef[] = {
    CelulaGuia(27, 76, "PESO_B"),
    CelulaGuia(27, 96, "QUANTIDADE_B"),
};

const DescricaoLayout& descricaoGranivaBeef() {
    static const DescricaoLayout d = Verificada(QStringLiteral("U_GuiaTransitoCalfora (descricaoGranivaBeef)"), [] {
        FolhaLayout folha = FolhaGuia(12, 15, somasCalfora());
        folha.colunaNovaFolha = QStringLiteral("NOTAS");
        folha.rodapes = {
            {kFonteGuia, kRodapeNotaGranivaBeef}, {kFonteGuia, kRodapeLongo}, {kFonteGuia, kTotaisGranivaBeef}};
        return DescricaoGuia({{kLinhaMemoGuia, kMemoGranivaBeef}, {kAsteriscosGuia, kAsteriscos5}, {{}, kItem5}},
                             folha);
    }());
    return d;
}

void imprimeGranivaBeef(TF_CertificadoInspecao& f) {
    constexpr int W = 126;
    LimpaClausulaIn(0);
    for (QListWidgetItem* item : f.DBGrid2->selectedItems()) InsereClausulaIn(0, item->data(Qt::UserRole).toDouble());
    db::Query& q = f.Q_Relatorio;
    q.close();
    q.sql().clear();
    q.sql().setLines(relatorioGranivaBeef());
    q.open();
    LinhasLayout linhas = LinhasGuia(q, somasCalfora());
    const LinhasLayout itens = linhas;
    const QVariantHash primeira = linhas.empty() ? QVariantHash() : linhas.front();
    const QString consignatario = coluna(primeira, "CONSIGNATARIO");
    // Named, not bound: the lines' lambda below takes them, which a structured binding cannot be in C++20.
    const std::pair<QString, QString> partes = remetentes(primeira, nullptr, nullptr);
    const QString& remetente = partes.first;
    const QString& embarcador = partes.second;
    // Today, no city.
    const Longo longo{remetente, consignatario, embarcador, QDate::currentDate(), false, false, false};
    const QString memo = f.Memo1->toPlainText();
    // The memo padded with " X" as ten rows at most: the first five carry
    // its first 630 characters in pieces of 126.
    const QString texto = memo.isEmpty() ? QString() : memo.trimmed() + ReplicaTexto(QStringLiteral(" X"), 2016);
    const int linhasMemo = texto.isEmpty() ? 0 : int(std::min<qsizetype>(10, LinhasQuebradas(texto, W).size()));
    QStringList pecas;
    for (int i = 0, posicao = 0; i < linhasMemo; ++i, posicao += W)
        pecas << (posicao < 630 ? DialogoCertificado::RemoveChar(texto.mid(posicao, W).trimmed()) : QString());
    AcrescentaNotasGuia(linhas, itens, somasCalfora(), 15, !memo.isEmpty(), pecas);

    QVariantHash impressa = primeira; // the last row printed
    QVariantHash somas;               // the sheet's totals so far
    DadosLayout dados;
    dados.linhas.insert(kItensGuia, [&linhas] { return linhas; });
    const bool c = metodoC();
    GanchosGuia(f, dados, c, [&impressa, &somas](const PassoFolha& p) {
        impressa = p.linha;
        somas = p.somas;
    });
    const QDate hoje = QDate::currentDate();
    dados.camposLinha.insert(kFonteGuia, [&, hoje](const QVariantHash& l, const QString& campo) -> QVariant {
        // A sheet closed by the next invoice's row ends that invoice's guide (table A).
        const bool fimNota = (valor(l, "NOTAS") <=> valor(impressa, "NOTAS")) != 0;
        const core::Decimal peso = core::Decimal::fromVariant(somas.value(QStringLiteral("PESO")));
        const core::Decimal quantidade = core::Decimal::fromVariant(somas.value(QStringLiteral("QUANTIDADE")));
        if (!campo.endsWith(QLatin1String("_A"))) {
            if (fimNota) return QString();
            if (campo == u"PESO_B") return ValorAlinhado(peso, "#,##0.000", 15);
            if (campo == u"QUANTIDADE_B") return ValorAlinhado(quantidade, "#,##0.00", 9);
            return valorLongo(f, longo, l, campo);
        }
        if (!fimNota) return QString();
        const QString a = campo.chopped(2);
        const QVariantHash& n = impressa;
        if (a == u"NOTA") return valor(n, "NOTAS").toString();
        if (a == u"SERIE") return f.edSerie->text();
        if (a == u"PESO") return ValorAlinhado(peso, "#,##0.000", 15);
        if (a == u"QUANTIDADE") return ValorAlinhado(quantidade, "#,##0.00", 10);
        if (a == u"GRAUS") return f.edGrau1->text() + u' ' + f.edGrau2->text();
        if (a == u"REMETENTE") return remetente;
        if (a == u"CONSIGNATARIO") return f.ImprimeDiversos ? QStringLiteral("DIVERSOS") : consignatario;
        if (a == u"EMBARCADOR") return embarcador;
        if (a == u"DESTINO") return f.ImprimeDiversos ? QStringLiteral("DIVERSOS") : coluna(n, "DESTINO");
        if (a == u"HORA_LACRE") return f.ZozazoDateTimeEdit3->time().toString(QStringLiteral("HH:mm:ss"));
        if (a == u"VIAS") return Picture(QStringLiteral("00"), f.edVias->value());
        if (a == u"DIA") return hoje.toString(QStringLiteral("dd"));
        if (a == u"MES") return MesExtenso(hoje.month());
        if (a == u"ANO") return hoje.toString(QStringLiteral("yy"));
        return coluna(n, a.toLatin1().constData());
    });
    ImprimeDescricao(f.RDprint2, descricaoGranivaBeef(), dados);
    q.last();
    q.next();
}

} // namespace

void AbreRelatorioGuiaTransitoCalfora(db::Query& relatorio) {
    QStringList partes;
    for (const char* parte : kRelatorioGuiaCalfora) partes << QString::fromUtf8(parte);
    relatorio.close();
    relatorio.sql().clear();
    relatorio.sql().add(partes.join(u' '));
    relatorio.open();
}

QStringList LinhasQuebradas(const QString& texto, int largura) {
    QStringList linhas;
    if (largura <= 0) return linhas;
    for (const QString& paragrafo : texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        QString linha;
        for (QString palavra : paragrafo.split(u' ', Qt::SkipEmptyParts)) {
            while (palavra.size() > largura) {
                if (!linha.isEmpty()) linhas << linha;
                linhas << palavra.left(largura);
                palavra.remove(0, largura);
                linha.clear();
            }
            if (linha.isEmpty())
                linha = palavra;
            else if (linha.size() + 1 + palavra.size() <= largura)
                linha += u' ' + palavra;
            else {
                linhas << linha;
                linha = palavra;
            }
        }
        linhas << linha;
    }
    return linhas;
}

void ImprimeGuiaTransitoCalfora(TF_CertificadoInspecao** forma) {
    TF_CertificadoInspecao& f = JanelaInformada(forma);
    const RelatorioDaJanela devolve(f.Q_Relatorio);
    imprimeCalfora(f);
}

void ImprimeGuiaTransitoGranivaBeef(TF_CertificadoInspecao** forma) {
    TF_CertificadoInspecao& f = JanelaInformada(forma);
    const RelatorioDaJanela devolve(f.Q_Relatorio);
    imprimeGranivaBeef(f);
}

void ImprimeGuiaTransitoCalforaNorte(TF_CertificadoInspecao** forma) {
    // The memo is read, never rewritten: the window keeps the clerk's text.
    imprimeCalforaNorte(JanelaInformada(forma));
}

} // namespace zelta::layouts
