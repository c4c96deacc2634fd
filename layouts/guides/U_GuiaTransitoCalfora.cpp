#include "layouts/guides/U_GuiaTransitoCalfora.h"

#include "layouts/U_JustificaTexto.h"
#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/certificates/U_CertificadoCalfora.h"
#include "layouts/certificates/U_CertificadoCurto.h"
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

// The page totals and the report's rows of one guide; the "DIVERSOS" rule after every item.
struct Guia {
    TF_CertificadoInspecao& f;
    LinhasLayout linhas;
    core::Decimal peso{0}, quantidade{0};
    bool metodoC = LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() == QStringLiteral("METODO_C");

    print::RDprint& r() { return f.RDprint2; }
    void imp(int l, int c, const QString& t, print::Fontes fonte = print::comp17) { r().ImpF(l, c, t, fonte); }
    void soma(const QVariantHash& l) {
        peso = peso + valor(l, "PESO");
        quantidade = quantidade + valor(l, "QUANTIDADE");
    }
    void zera() { peso = quantidade = core::Decimal(0); }
    // An item row: the description, the weight at 76 in 15, the quantity in 9, the kind of volume.
    void item(int R, const QVariantHash& l, int colDescricao, int colQuantidade, int colNatureza) {
        imp(R, colDescricao, coluna(l, "DESCRICAO"));
        imp(R, 76, ValorAlinhado(valor(l, "PESO"), "#,##0.000", 15));
        imp(R, colQuantidade, ValorAlinhado(valor(l, "QUANTIDADE"), "#,##0.00", 9));
        imp(R, colNatureza, coluna(l, "NATUREZA_VOLUME"));
        soma(l);
    }
    // The long footer of rows 27 to 39 (Calfora's guide and GranivaBeef's
    // page footer); the transfer switch's edits in place of the row's, when given.
    struct Longo {
        QString remetente, consignatario, embarcador;
        QDate data;
        bool transferencia = false;
        bool cidade = true;
        bool viasSemZero = false;
    };
    void rodapeLongo(const QVariantHash& l, const Longo& v) {
        const QString diversos = QStringLiteral("DIVERSOS");
        imp(27, 18, coluna(l, "NOTAS"));
        imp(27, 58, f.edSerie->text());
        imp(27, 76, ValorAlinhado(peso, "#,##0.000", 15));
        imp(27, 96, ValorAlinhado(quantidade, "#,##0.00", 9));
        imp(27, 122, f.edGrau1->text() + u' ' + f.edGrau2->text());
        imp(29, 28, v.transferencia ? f.edtPontoEmbarque->text() : coluna(l, "PONTO_EMBARQUE"));
        imp(29, 84, v.transferencia ? f.edtRemetente->text() : v.remetente);
        imp(31, 28, QStringLiteral("CARIMBO OFICIAL"));
        imp(31, 84, f.ImprimeDiversos ? diversos : v.consignatario);
        const QString estabelecimento = coluna(l, "ESTABELECIMENTO_ORIGEM");
        imp(32, 35, v.transferencia              ? f.edtEstabelecimentoOrigem->text()
                    : !estabelecimento.isEmpty() ? estabelecimento
                                                 : QStringLiteral("S.I.F ") + coluna(l, "SIF"));
        imp(32, 86, v.transferencia ? f.edtEmbarcador->text() : v.embarcador);
        imp(34, 33, coluna(l, "MEIO_TRANSPORTE"));
        if (f.ImprimeDiversos)
            imp(34, 86, diversos);
        else
            imp(34, 84, coluna(l, "DESTINO"));
        imp(35, 35, f.ZozazoDateTimeEdit3->time().toString(QStringLiteral("HH:mm:ss")));
        imp(35, 84, coluna(l, "NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + coluna(l, "SIF"));
        if (!v.viasSemZero || f.edVias->value() > 0) imp(37, 74, Picture(QStringLiteral("00"), f.edVias->value()));
        if (v.cidade) imp(39, 72, coluna(l, "CIDADE"));
        imp(39, 98, v.data.toString(QStringLiteral("dd")), print::normal);
        imp(39, 110, MesExtenso(v.data.month()), print::normal);
        imp(39, 128, v.data.toString(QStringLiteral("yyyy")), print::normal);
    }
    void verifica(size_t i) {
        const QVariantHash& seguinte = i + 1 < linhas.size() ? linhas[i + 1] : linhas[i];
        f.VerificaDiversosCertificado(coluna(seguinte, "CONSIGNATARIO"), coluna(seguinte, "DESTINO"), metodoC);
    }
    QVariantHash ultima() const { return linhas.empty() ? QVariantHash() : linhas.back(); }
};

void imprimeCalfora(TF_CertificadoInspecao& f) {
    constexpr int W = 126, T = 12, FIM = 27;
    const QString memo = f.Memo1->toPlainText().trimmed();
    const auto bloco = [&memo] { return ReplicaTexto(QStringLiteral("*"), W) + QStringLiteral("Obs:") + memo; };
    QString B = bloco();
    const int n = memo.isEmpty() ? 0 : int((B.size() + W - 1) / W);
    AbreRelatorioGuiaTransitoCalfora(f.Q_Relatorio);
    f.Q_Relatorio.first();
    Guia g{f, LinhasDoConjunto(f.Q_Relatorio)};
    const QVariantHash primeira = g.linhas.empty() ? QVariantHash() : g.linhas.front();
    const QString consignatario =
        f.edit_consignatario->text().trimmed().isEmpty() ? coluna(primeira, "CONSIGNATARIO") : f.edit_consignatario->text();
    const QDate data = f.dataEmissao().isValid() ? f.dataEmissao() : QDate::currentDate();
    const auto [remetente, embarcador] = remetentes(primeira, f.edit_remetente, f.edit_embarcador);
    Guia::Longo longo{remetente, consignatario, embarcador, data, f.CheckBox2->isChecked(), true, true};
    const auto rodape = [&](const QVariantHash& l) { g.rodapeLongo(l, longo); };
    int R = T;
    const auto linhaBloco = [&] {
        if (B.size() < W) B += ReplicaTexto(QStringLiteral("X"), W - int(B.size()));
        g.imp(R++, 5, DialogoCertificado::RemoveChar(B.left(W).trimmed()));
        B.remove(0, W);
    };
    for (size_t i = 0; i < g.linhas.size(); ++i) {
        const QVariantHash& l = g.linhas[i];
        if (R == FIM) {
            rodape(l);
            g.r().Novapagina();
            R = T;
            g.zera();
        }
        g.item(R, l, 5, 96, 115);
        ++R;
        if (n > 0 && R == FIM - n) {
            while (B.size() > 1) linhaBloco();
            B = bloco();
        }
        g.verifica(i);
    }
    if (memo.isEmpty() && R >= T + 1 && R < FIM) g.imp(R++, 5, ReplicaCaractere(u'*', 74), print::normal);
    // A one-character observation prints too.
    while (!memo.isEmpty() && R < FIM) linhaBloco();
    rodape(g.ultima());
    f.Q_Relatorio.last();
    f.Q_Relatorio.next();
}

void imprimeCalforaNorte(TF_CertificadoInspecao& f) {
    constexpr int T = 11, FIM = 23;
    f.Q_Relatorio.first();
    Guia g{f, LinhasDoConjunto(f.Q_Relatorio)};
    const QVariantHash primeira = g.linhas.empty() ? QVariantHash() : g.linhas.front();
    const QString consignatario = coluna(primeira, "CONSIGNATARIO");
    const auto rodape = [&](const QVariantHash& l, int colunaOrigem) {
        const QDate hoje = QDate::currentDate();
        g.imp(24, 22, coluna(l, "NOTAS"));
        g.imp(24, 52, f.edSerie->text());
        g.imp(24, 76, ValorAlinhado(g.peso, "#,##0.000", 15));
        g.imp(24, 96, ValorAlinhado(g.quantidade, "#,##0.00", 10));
        g.imp(24, 116, f.edGrau1->text() + u' ' + f.edGrau2->text());
        g.imp(26, 86, coluna(l, "REMETENTE"));
        g.imp(27, 86, f.ImprimeDiversos ? QStringLiteral("DIVERSOS") : consignatario);
        if (!coluna(l, "ESTABELECIMENTO_ORIGEM").isEmpty()) g.imp(28, colunaOrigem, coluna(l, "ESTABELECIMENTO_ORIGEM"));
        g.imp(28, 86, coluna(l, "EMBARCADOR"));
        g.imp(29, 28, coluna(l, "MEIO_TRANSPORTE"));
        g.imp(29, 86, f.ImprimeDiversos ? QStringLiteral("DIVERSOS") : coluna(l, "DESTINO"));
        g.imp(30, 30, f.ZozazoDateTimeEdit3->time().toString(QStringLiteral("HH:mm:ss")));
        g.imp(30, 86, coluna(l, "NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + coluna(l, "SIF"));
        g.imp(31, 61, Picture(QStringLiteral("00"), f.edVias->value()));
        g.imp(34, 78, hoje.toString(QStringLiteral("dd")), print::normal);
        g.imp(34, 88, MesExtenso(hoje.month()), print::normal);
        g.imp(34, 128, hoje.toString(QStringLiteral("yy")), print::normal);
    };
    int R = T;
    const auto quebra = [&](const QVariantHash& l, int colunaOrigem) {
        rodape(l, colunaOrigem);
        g.r().Novapagina();
        R = T;
        g.zera();
    };
    for (size_t i = 0; i < g.linhas.size(); ++i) {
        const QVariantHash& l = g.linhas[i];
        if (R == FIM) quebra(l, 24);
        g.item(R, l, 9, 97, 110);
        ++R;
        g.verifica(i);
    }
    const QVariantHash ultima = g.ultima();
    const QString texto = f.Memo1->toPlainText();
    if (!texto.isEmpty() || R < FIM) {
        if (R == FIM) quebra(ultima, 30);
        if (R != T) g.imp(R++, 9, ReplicaCaractere(u'*', 74), print::normal);
    }
    // The memo padded with " X" and cut to eight lines as it wraps.
    const QStringList linhas =
        LinhasQuebradas(texto.trimmed() + ReplicaTexto(QStringLiteral(" X"), 584), kLarguraMemoGuiaCalforaNorte).mid(0, 8);
    for (int i = 0; i < linhas.size(); ++i) {
        if (R == FIM) quebra(ultima, 30);
        if (i == 0 || R == T) g.imp(R, 9, QStringLiteral("OBS:"), print::normal);
        g.imp(R, 9, u' ' + JustificaTexto(linhas[i], kLarguraMemoGuiaCalforaNorte), print::normal);
        ++R;
    }
    rodape(ultima, 30);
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

void imprimeGranivaBeef(TF_CertificadoInspecao& f) {
    constexpr int T = 12, FIM = 27, W = 126;
    LimpaClausulaIn(0);
    for (QListWidgetItem* item : f.DBGrid2->selectedItems()) InsereClausulaIn(0, item->data(Qt::UserRole).toDouble());
    db::Query& q = f.Q_Relatorio;
    q.close();
    q.sql().clear();
    q.sql().setLines(relatorioGranivaBeef());
    q.open();
    Guia g{f, LinhasDoConjunto(q)};
    const QVariantHash primeira = g.linhas.empty() ? QVariantHash() : g.linhas.front();
    const QString consignatario = coluna(primeira, "CONSIGNATARIO");
    // Plain copies: the table lambdas below capture them.
    const auto pessoas = remetentes(primeira, nullptr, nullptr);
    const QString remetente = pessoas.first, embarcador = pessoas.second;
    const QString diversos = QStringLiteral("DIVERSOS");
    // Table A: the end of an invoice's guide, over that invoice's last row.
    const auto rodapeNota = [&](const core::Decimal& nota, const QVariantHash& l) {
        const QDate hoje = QDate::currentDate();
        g.imp(24, 22, nota.toString());
        g.imp(24, 52, f.edSerie->text());
        g.imp(24, 76, ValorAlinhado(g.peso, "#,##0.000", 15));
        g.imp(24, 97, ValorAlinhado(g.quantidade, "#,##0.00", 10));
        g.imp(24, 116, f.edGrau1->text() + u' ' + f.edGrau2->text());
        g.imp(26, 86, remetente);
        g.imp(27, 86, f.ImprimeDiversos ? diversos : consignatario);
        g.imp(28, 86, embarcador);
        g.imp(29, 29, coluna(l, "MEIO_TRANSPORTE"));
        g.imp(29, 86, f.ImprimeDiversos ? diversos : coluna(l, "DESTINO"));
        g.imp(30, 30, f.ZozazoDateTimeEdit3->time().toString(QStringLiteral("HH:mm:ss")));
        g.imp(30, 86, coluna(l, "NUMERO_LACRE"));
        g.imp(31, 61, Picture(QStringLiteral("00"), f.edVias->value()));
        g.imp(34, 76, hoje.toString(QStringLiteral("dd")), print::normal);
        g.imp(34, 86, MesExtenso(hoje.month()), print::normal);
        g.imp(34, 126, hoje.toString(QStringLiteral("yy")), print::normal);
    };
    // Table B: a full page and the end of the print; today, no city.
    const Guia::Longo longo{remetente, consignatario, embarcador, QDate::currentDate(), false, false, false};
    const auto rodapePagina = [&](const QVariantHash& l) { g.rodapeLongo(l, longo); };
    int R = T;
    const auto novaPagina = [&] {
        g.r().Novapagina();
        R = T;
        g.zera();
    };
    core::Decimal nota = valor(primeira, "NOTAS");
    for (size_t i = 0; i < g.linhas.size(); ++i) {
        const QVariantHash& l = g.linhas[i];
        if ((valor(l, "NOTAS") <=> nota) != 0) {
            rodapeNota(nota, g.linhas[i - 1]);
            novaPagina();
            nota = valor(l, "NOTAS");
        }
        if (R == FIM) {
            rodapePagina(l);
            novaPagina();
        }
        g.item(R, l, 5, 96, 115);
        ++R;
        g.verifica(i);
    }
    const QVariantHash ultima = g.ultima();
    const QString memo = f.Memo1->toPlainText();
    if (!memo.isEmpty() || R < FIM) {
        if (R == FIM) {
            rodapePagina(ultima);
            novaPagina();
        }
        if (R != T) g.imp(R++, 5, ReplicaCaractere(u'*', 74), print::normal);
    }
    // The memo padded with " X" as ten rows at most: the first five carry
    // its first 630 characters in pieces of 126.
    const QString texto = memo.isEmpty() ? QString() : memo.trimmed() + ReplicaTexto(QStringLiteral(" X"), 2016);
    const int linhas = texto.isEmpty() ? 0 : int(std::min<qsizetype>(10, LinhasQuebradas(texto, W).size()));
    for (int i = 0, posicao = 0; i < linhas; ++i, posicao += W) {
        if (R == FIM) {
            rodapePagina(ultima);
            novaPagina();
        }
        if (i == 0 || R == T) g.imp(R, 5, QStringLiteral("OBS:"));
        if (posicao < 630) g.imp(R, 9, DialogoCertificado::RemoveChar(texto.mid(posicao, W).trimmed()), print::normal);
        ++R;
    }
    rodapePagina(ultima);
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
