// Shipping files of the manager window: the text kinds field by field, the
// JSON and spreadsheet kinds, the e-mail queue, and the run over a sent
// selection of the load page.
#include "edoc/U_eDoc_ArquivoLayout.h"

#include "edoc/U_eDoc.h"
#include "edoc/U_eDocTX2.h"
#include "frame/U_ZELTA.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Convert.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Exception.h"
#include "platform/core/TextEncoding.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>

namespace zelta {

namespace {

// The inner count ranks a field among the layout's available fields by ORDEM, so VALOR is a
// 1-based position and not an ORDEM value: with ORDEM 10, 20 and 30, VALOR 2 finds the field at
// 20. Fields missing from the view are left out of both the result and the count. ORDEM has to be
// distinct within a layout, as two fields sharing the lowest value would both rank 2 and position
// 1 would find no row.
const QString kCampoFormatoSql = QStringLiteral(R"(SELECT C.FORMATO
  FROM ZELTA_VEN.LAYOUT_EXP_REC_CAMPOS C, ZELTA_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP D
 WHERE D.CAMPO = C.CAMPO
   AND C.ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT
   AND (SELECT COUNT(1)
          FROM ZELTA_VEN.LAYOUT_EXP_REC_CAMPOS C2, ZELTA_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP D2
         WHERE D2.CAMPO = C2.CAMPO
           AND C2.ID_LAYOUT_ARQUIVO_EXP_REC = C.ID_LAYOUT_ARQUIVO_EXP_REC
           AND C2.ORDEM <= C.ORDEM) = :VALOR)");

// What a field is, by its heading and its column's type.
enum class TTipoCampo { Numero, TextoFixo, Data, Hora, Zeros, Texto };

bool campoNumerico(const db::Field& f) {
    const auto t = f.dataType();
    return t == db::FieldType::Float || t == db::FieldType::Integer || t == db::FieldType::Money;
}

// The heading read here is the alias that sqlDadosLayout gives each column, so renaming a field's
// DESCRICAO can change how it is written. The order of the tests decides mixed cases: a numeric
// column is a number whatever its heading, and "Data e Hora" counts as a date because "Data" is
// tested before "HORA". The prefixes are case-sensitive, while "HORA" matches in either case and
// anywhere in the heading.
TTipoCampo tipoCampo(const db::Field& f, bool aceitaZeros) {
    const QString nome = f.fieldName();
    if (campoNumerico(f)) return TTipoCampo::Numero;
    if (nome.left(10) == QLatin1String("Texto Fixo")) return TTipoCampo::TextoFixo;
    if (nome.left(4) == QLatin1String("Data")) return TTipoCampo::Data;
    if (nome.toUpper().contains(QLatin1String("HORA"))) return TTipoCampo::Hora;
    if (aceitaZeros && nome.left(5) == QLatin1String("Zeros")) return TTipoCampo::Zeros;
    return TTipoCampo::Texto;
}

// An empty picture answers false, so a text field without a picture takes the padding path and not
// the numeric one.
bool comecaNumerico(const QString& formato) {
    return formato.startsWith(u'0') || formato.startsWith(u'9');
}

// The column as the date-time text the database reads back ("DD/MM/YYYY HH24:MI:SS").
QString textoDataHora(const db::Field& f) {
    // A null, or a column of another type, falls through to its plain text.
    if (f.dataType() == db::FieldType::DateTime && !f.isNull())
        return f.asDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    return f.asString();
}

// Rule 1 of every kind: the number through its picture, a lone blank for a
// null under a picture of optional digits.
QString valorNumero(const db::Field& f, const QString& formato) {
    // A null is formatted as zero first, and that zero stands unless the picture begins with "9".
    // The replacing blank is one character whatever the picture's length, and callers that trim
    // turn it into an empty value.
    const QString n = formatarNumeroMascara(formato, f.isNull() ? 0.0 : f.asFloat());
    return f.isNull() && formato.startsWith(u'9') ? QStringLiteral(" ") : n;
}

// A text that reads as a date is written with the picture as a date pattern;
// otherwise a picture with "9" is an edit mask (never for fixed text).
QString aplicaFormato(const QString& texto, const QString& formato, bool usaMascara) {
    // The date test looks at the text alone, so it applies to any non-numeric field and not just
    // to headings that begin with "Data". It comes before the mask, so a text that reads as a date
    // never reaches the mask.
    QDate data;
    if (core::tryStrToDate(texto, data)) return core::formatDateTime(formato, data);
    if (usaMascara && formato.contains(u'9')) return formatarMascaraEdicao(formato, texto);
    return texto;
}

// Fixed-width value (every field of "F", the first of "P" and "I").
QString valorLargura(const db::Field& f, const QString& formato) {
    // With false here a "Zeros" heading has no kind of its own and is handled as ordinary text,
    // padded or formatted by its picture.
    const TTipoCampo tipo = tipoCampo(f, false);
    if (tipo == TTipoCampo::Numero) return valorNumero(f, formato);
    QString t;
    switch (tipo) {
    case TTipoCampo::TextoFixo: t = formato; break;
    case TTipoCampo::Data: t = f.asString(); break;
    case TTipoCampo::Hora: t = formatarDataMascara(textoDataHora(f), formato); break;
    default:
        // A picture that starts with a digit position makes even a text column go through the
        // number formatter, with a null counted as zero. Other pictures pass to completarDireita
        // along with the text.
        t = comecaNumerico(formato) ? formatarNumeroMascara(formato, f.isNull() ? 0.0 : f.asFloat())
                                    : completarDireita(f.asString(), formato);
    }
    // The picture is used a second time here: a result that is not a date is laid into it as an
    // edit mask when it contains a "9", even after the number formatting above. Fixed text is
    // excluded because it is the picture itself.
    return aplicaFormato(t, formato, tipo != TTipoCampo::TextoFixo);
}

// A later field of "P" and "I".
QString valorSeparado(const db::Field& f, const QString& formato, QChar separador) {
    const TTipoCampo tipo = tipoCampo(f, true);
    if (tipo == TTipoCampo::Numero) return valorNumero(f, formato);
    QString t;
    switch (tipo) {
    // A separator inside the fixed text would be read as the start of another column, so it
    // becomes a blank: under ";" the text "A;B" is written "A B".
    case TTipoCampo::TextoFixo: t = QString(formato).replace(separador, u' '); break;
    case TTipoCampo::Zeros: t = formato; break;
    case TTipoCampo::Hora: t = formatarDataMascara(textoDataHora(f), formato); break;
    // Date headings come through here as well as plain text. The comma becomes a point before the
    // date test and the mask see the text.
    default: t = f.asString().replace(u',', u'.');
    }
    return aplicaFormato(t, formato, tipo != TTipoCampo::TextoFixo).trimmed();
}

// Any field of "T": no edit mask in this kind.
QString valorVirgula(const db::Field& f, const QString& formato) {
    // Fixed text keeps its commas at this stage; gerarArquivoTextoLayout replaces them when it
    // joins the later fields of the line.
    const TTipoCampo tipo = tipoCampo(f, true);
    if (tipo == TTipoCampo::Numero) return valorNumero(f, formato);
    QString t;
    switch (tipo) {
    case TTipoCampo::TextoFixo:
    case TTipoCampo::Zeros: t = formato; break;
    case TTipoCampo::Hora: t = formatarDataMascara(textoDataHora(f), formato); break;
    default: t = f.asString().replace(u',', u'.');
    }
    return aplicaFormato(t, formato, false);
}

// A spreadsheet (";"-separated) value.
QString valorPlanilha(const db::Field& f, const QString& formato) {
    // The rules match those of valorLargura step by step, and the difference is the trim: here the
    // ";" ends a value, not its width. A change to one set of rules does not reach the other.
    if (campoNumerico(f)) return valorNumero(f, formato).trimmed();
    const QString nome = f.fieldName();
    const bool fixo = nome.left(10) == QLatin1String("Texto Fixo");
    QString t;
    if (fixo) t = formato;
    else if (nome.startsWith(QLatin1String("Data"))) t = f.asString();
    else if (nome.toUpper().contains(QLatin1String("HORA"))) t = formatarDataMascara(textoDataHora(f), formato);
    else if (comecaNumerico(formato)) t = formatarNumeroMascara(formato, f.isNull() ? 0.0 : f.asFloat());
    else t = completarDireita(f.asString(), formato);
    return aplicaFormato(t, formato, !fixo).trimmed();
}

// QJsonDocument takes an array or an object but no bare value, so the value is wrapped in an array
// and the two brackets are cut off again. The text "a" becomes ["a"] and then "a" with its quotes,
// escaped by Qt.
QString jsonEscalar(const QJsonValue& v) {
    const QByteArray a = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(a.mid(1, a.size() - 2));
}

// The JSON and spreadsheet kinds both end here, so they share the Windows-1252 encoding of the
// text kinds.
void gravaTexto(const QString& arquivo, const QString& texto) {
    core::writeFileWhole(arquivo, core::toWindows1252(texto));
}

const QString kFimLinha = QStringLiteral("\r\n");

} // namespace

// The position is the field's place in the data query, counted from 1. An empty result means that
// no field has that place or that its picture is empty, and callers cannot tell the two apart. The
// query runs again for each field of each record.
QString formatoCampoLayout(double idLayout, int posicao) {
    db::Query Q_LocalizaFormatoCampo(DataBaseName(), QStringLiteral("Q_LocalizaFormatoCampo"));
    Q_LocalizaFormatoCampo.sql().add(kCampoFormatoSql);
    Q_LocalizaFormatoCampo.paramByName(QStringLiteral("ID_LAYOUT")).setAsFloat(idLayout);
    Q_LocalizaFormatoCampo.paramByName(QStringLiteral("VALOR")).setAsInteger(posicao);
    Q_LocalizaFormatoCampo.open();
    return Q_LocalizaFormatoCampo.eof() ? QString() : Q_LocalizaFormatoCampo.fields().at(0)->asString();
}

// Walks the mask with its own index into the text. Mask "99.999-999" turns "12345678" into
// "12.345-678", and the text "12.345-678" gives the same result, because a literal already present
// in the text is stepped over.
QString formatarMascaraEdicao(const QString& mascara, const QString& texto) {
    static const QString posicoes = QStringLiteral("09#LlAaCc");
    QString resultado;
    int t = 0;
    for (int m = 0; m < mascara.size(); ++m) {
        const QChar c = mascara.at(m);
        // An unescaped ";" ends the visible mask, and whatever follows it is not written.
        if (c == u';') break;
        if (c == u'!' || c == u'<' || c == u'>') continue;
        // The escaped character is written as a literal even if it is a position character such as
        // "9", and the text index stays where it is. A backslash at the very end has nothing to
        // escape and is written as itself.
        if (c == u'\\' && m + 1 < mascara.size()) {
            resultado += mascara.at(++m);
            continue;
        }
        if (posicoes.contains(c)) {
            // A position takes whatever character comes next, without checking for a digit or a
            // letter. Text that is too short is filled with blanks and text that is too long is
            // cut: under "999", "7" gives "7" and two blanks, and "12345" gives "123".
            resultado += t < texto.size() ? texto.at(t++) : QChar(u' ');
        } else {
            resultado += c;
            // Stepping over a matching literal keeps already punctuated text from having its
            // punctuation written twice.
            if (t < texto.size() && texto.at(t) == c) ++t;
        }
    }
    return resultado;
}

// Writes from the data set's current record to its end, so the caller must have opened it and left
// it on the first record to be written. Field order must agree with the layout's order, because
// each picture is looked up by position.
void gerarArquivoTextoLayout(db::DataSet& dados, const QString& tipo, double idLayout, const QString& arquivo,
                             QString* campoAtual) {
    core::AtomicFile f(arquivo);
    const bool conhecido = tipo == QLatin1String("F") || tipo == QLatin1String("P") || tipo == QLatin1String("T") ||
                           tipo == QLatin1String("I");
    // An unknown kind is not an error: the file is committed with nothing written to it.
    if (!conhecido) return f.commit();
    // Only "P" and "I" use this variable; "F" has no separator and "T" writes its comma directly.
    const QChar separador = tipo == QLatin1String("P") ? u';' : tipo == QLatin1String("I") ? u'|' : u',';
    const auto& campos = dados.fields();
    // A field that cannot be formatted leaves the lines before it (and the start of its own) in the
    // file, so the clerk sees where it stopped; a failed write leaves no file at all.
    auto grava = [&](const QString& texto) { f.write(core::toWindows1252(texto)); };
    while (!dados.eof()) {
        QString linha;
        for (int i = 0; i < int(campos.size()); ++i) {
            const db::Field& campo = *campos.at(i);
            // Set before the picture is fetched and applied, so that after an exception it still
            // names the field that failed.
            if (campoAtual) *campoAtual = QString::number(i + 1) + QStringLiteral(" - ") + campo.fieldName();
            const QString formato = formatoCampoLayout(idLayout, i + 1);
            try {
                if (tipo == QLatin1String("F")) {
                    // No trimming in this kind, since blanks are part of the column widths.
                    linha += valorLargura(campo, formato);
                } else if (tipo == QLatin1String("T")) {
                    const QString v = valorVirgula(campo, formato);
                    // The trim runs after the comma is put in front, so blanks at the start of a
                    // later value survive and those at its end go: " 1,5 " is written as ", 1.5".
                    linha += i == 0 ? v.trimmed() : (QStringLiteral(",") + QString(v).replace(u',', u'.')).trimmed();
                } else if (i == 0) {
                    linha += valorLargura(campo, formato).trimmed();
                } else {
                    // Numbers arrive with their blanks, and this trim drops only the trailing
                    // ones, as the separator shields the leading ones. A null number under a
                    // picture starting with "9" is a single blank and leaves just the separator,
                    // which keeps the columns aligned.
                    linha += (QString(separador) + valorSeparado(campo, formato, separador)).trimmed();
                }
            } catch (...) {
                // The partial line goes out without a line end, and the commit must come before
                // the rethrow for the file to remain. gerarArquivoExpedicao deletes the file when
                // it catches the exception, so the partial file serves callers that keep it.
                grava(linha);
                f.commit();
                throw;
            }
        }
        grava(linha + kFimLinha);
        dados.next();
    }
    f.commit();
}

// --- The run over a selection ---------------------------------------------------------------

TArquivoExpedicao::TArquivoExpedicao(TF_eDoc& janela) : janela_(janela) {}

// Builds the data query with one column per layout field, in the order of campos, and leaves
// ID_NOTA_FISCAL to be bound by the caller. campos must hold at least one record, or the column
// list would be empty; enviarArquivoExpedicaoEmail checks this beforehand.
QString TArquivoExpedicao::sqlDadosLayout(db::DataSet& campos) {
    // Field names come from the layout register: only the view's own columns
    // may enter the query, and a heading must be a name that quotes cleanly.
    db::Query colunas(DataBaseName());
    // The false condition returns no records but still describes the view's columns, which is all
    // that is needed here.
    colunas.sql().add(QStringLiteral("SELECT * FROM ZELTA_VEN.V_DADOS_LAYOUT_ARQUIVO_EXP_REC WHERE 1 = 0"));
    colunas.open();
    QSet<QString> permitidas;
    for (const auto* c : colunas.fields()) permitidas.insert(c->fieldName().toUpper());

    QStringList linhas{QStringLiteral("SELECT")};
    int posicao = 0;
    for (campos.first(); !campos.eof(); campos.next()) {
        ++posicao;
        const QString campo = campos.fieldByName("CAMPO").asString().trimmed();
        const QString descricao = campos.fieldByName("DESCRICAO").asString();
        // Set before the two checks below, so the message logged after either exception names the
        // field being checked.
        campoAtual = QString::number(posicao) + QStringLiteral(" - ") + descricao;
        if (!permitidas.contains(campo.toUpper()))
            throw Exception(QStringLiteral("O campo \"%1\" não existe nos dados da Expedição.").arg(campo));
        // A double quote would close the alias early and turn the rest of the heading into SQL.
        // Blanks are trimmed only for the emptiness test; the alias keeps the heading as
        // registered, and that is the name tipoCampo later reads.
        if (descricao.trimmed().isEmpty() || descricao.contains(u'"') || descricao.size() > 128)
            throw Exception(QStringLiteral("A descrição \"%1\" não pode ser usada como coluna.").arg(descricao));
        linhas << (posicao == 1 ? QStringLiteral("  TMP.") : QStringLiteral(" ,TMP.")) + campo.toUpper() +
                      QStringLiteral(" AS \"") + descricao + u'"';
    }
    linhas << QStringLiteral(" FROM ( SELECT V.*") << QStringLiteral("FROM ZELTA_VEN.V_DADOS_LAYOUT_ARQUIVO_EXP_REC V")
           << QStringLiteral("WHERE V.ID_NOTA_FISCAL = :ID_NOTA_FISCAL") << QStringLiteral(") TMP");
    return linhas.join(u'\n');
}

// The "J" and "E" kinds are built in memory and written in one go at the end, so a field that
// fails there leaves no file. All other kinds are written line by line by gerarArquivoTextoLayout.
void TArquivoExpedicao::gravarArquivo(db::Query& dados, const QString& tipo, double idLayout, const QString& arquivo) {
    if (tipo == QLatin1String("J")) {
        QStringList objetos;
        for (; !dados.eof(); dados.next()) {
            QStringList pares;
            const auto& campos = dados.fields();
            for (int i = 0; i < int(campos.size()); ++i) {
                const db::Field& c = *campos.at(i);
                campoAtual = QString::number(i + 1) + QStringLiteral(" - ") + c.fieldName();
                const QString formato = formatoCampoLayout(idLayout, i + 1);
                QJsonValue valor;
                if (campoNumerico(c)) {
                    // Numbers go out as JSON numbers without their picture. The picture serves
                    // only fixed text and values that read as dates.
                    valor = c.asFloat();
                } else {
                    const QString texto =
                        c.fieldName().left(10) == QLatin1String("Texto Fixo") ? formato : c.asString();
                    QDate data;
                    valor = core::tryStrToDate(texto, data) ? core::formatDateTime(formato, data) : texto;
                }
                // The object is put together by hand because QJsonObject sorts its keys and keeps
                // one entry per name, while this output has to follow the layout's field order.
                pares << jsonEscalar(c.fieldName()) + u':' + jsonEscalar(valor);
            }
            objetos << u'{' + pares.join(u',') + u'}';
        }
        // The result is an array even for a single record: one record with field A equal to 1
        // gives [{"A":1}] and a line end.
        gravaTexto(arquivo, u'[' + objetos.join(u',') + u']' + kFimLinha);
    } else if (tipo == QLatin1String("E")) {
        QStringList cabecalho;
        for (const auto* c : dados.fields()) cabecalho << c->fieldName();
        QString texto = cabecalho.join(u';') + kFimLinha;
        for (; !dados.eof(); dados.next()) {
            QStringList valores;
            const auto& campos = dados.fields();
            for (int i = 0; i < int(campos.size()); ++i) {
                campoAtual = QString::number(i + 1) + QStringLiteral(" - ") + campos.at(i)->fieldName();
                valores << valorPlanilha(*campos.at(i), formatoCampoLayout(idLayout, i + 1));
            }
            texto += valores.join(u';') + kFimLinha;
        }
        gravaTexto(arquivo, texto);
    } else {
        gerarArquivoTextoLayout(dados, tipo, idLayout, arquivo, &campoAtual);
    }
}

// Writes the file to the temporary folder, queues it once per e-mail address and deletes it. A
// layout or file problem is logged and not thrown, so the caller's loop goes on to the next
// document. The flag FcontrolaExibicaoMSGExpedicao ends at 1 only if the file was written and at
// least one address was found.
void TArquivoExpedicao::gerarArquivoExpedicao(db::DataSet& campos, const QString& numeroDocumento, int empresa,
                                              const QString& /*nomeDestinatario*/, double idLayout, double idNota,
                                              double idEntidade) {
    db::Query Q_email(DataBaseName(), QStringLiteral("Q_email"));
    Q_email.sql().setLines({QStringLiteral("SELECT E.EMAIL FROM ZELTA_VEN.ENTIDADE_EMAIL E"),
                            QStringLiteral(" WHERE E.ID_ENTIDADE = :ID_ENTIDADE AND E.TIPO_MAIL = 'FA'"),
                            QStringLiteral(" ORDER BY E.ID_ENTIDADE_EMAIL")});
    Q_email.open({{QStringLiteral("ID_ENTIDADE"), idEntidade}});

    // campoAtual is read when the lambda runs, not when it is created, so the message shows the
    // last field that sqlDadosLayout or gravarArquivo had reached.
    const auto erroFormato = [this] {
        janela_.exibirLog(QStringLiteral("Este cliente está configurado para enviar arquivo da Expedição por e-mail e o "
                                         "Layout configurado possui o campo ") +
                              campoAtual + QStringLiteral(" com problema de formato.") +
                              QStringLiteral(" Por favor, verifique o Cadastro de Layout de Arquivo "
                                             "Expedição/Recepção! "),
                          Qt::red);
        FcontrolaExibicaoMSGExpedicao = 0;
    };

    db::Query dados(DataBaseName(), QStringLiteral("Q_DadosLayout"));
    try {
        dados.sql().add(sqlDadosLayout(campos));
    } catch (const std::exception&) {
        erroFormato();
        return;
    }
    dados.paramByName(QStringLiteral("ID_NOTA_FISCAL")).setAsFloat(idNota);
    dados.open();
    if (dados.eof()) {
        janela_.exibirLog(QStringLiteral("Arquivo Layout Da Expedição não foi gerado, pois não existe dados de "
                                         "Expedição por Leitora para envio do Arquivo por E-mail!"),
                          Qt::red);
        FcontrolaExibicaoMSGExpedicao = 0;
        return;
    }

    QString arquivo;
    try {
        // Set ahead of the work; each failure path below puts it back to 0, which holds back the
        // closing message of the run.
        FcontrolaExibicaoMSGExpedicao = 1;
        const QString tipo = janela_.formatoLayoutExpedicao(idLayout).toString();
        // Any kind other than "J" and "E" gets ".txt", matching the branch that gravarArquivo
        // takes for it.
        const QString extensao = tipo == QLatin1String("J")   ? QStringLiteral(".json")
                                 : tipo == QLatin1String("E") ? QStringLiteral(".csv")
                                                              : QStringLiteral(".txt");
        const QString pasta = janela_.GetNomeDiretorioTemp();
        if (pasta.isEmpty()) throw Exception(QStringLiteral("Pasta temporária não disponível."));
        // The document number is a number; a name built from it stays inside the folder.
        QString numero = numeroDocumento;
        // Slashes and points are dropped along with other signs: "12/345-1" becomes "12345-1", and
        // a ".json" file is then named EXPEDICAO_NF12345-1.json.
        numero.remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z_-]")));
        arquivo = QDir(pasta).filePath(QStringLiteral("EXPEDICAO_NF") + numero + extensao);
        if (QFileInfo::exists(arquivo)) QFile::remove(arquivo);
        // The file must be complete before the loop below, because registrarNotificacaoExpedicao
        // reads it back from disk for each address.
        gravarArquivo(dados, tipo, idLayout, arquivo);

        bool algum = false;
        for (Q_email.first(); !Q_email.eof(); Q_email.next()) {
            algum = true;
            registrarNotificacaoExpedicao(arquivo, Q_email.fieldByName("EMAIL").asString(), empresa,
                                          numeroDocumento, QString::number(qint64(idNota)));
        }
        // The attachments were stored from the file's bytes, so the file is no longer needed, but
        // it must outlive the last pass of the loop.
        QFile::remove(arquivo);
        if (!algum) {
            janela_.exibirLog(QStringLiteral("Este cliente não possui email parametrizado no cadastro de entidade, para "
                                             "o recebimento do documento ") +
                                  numeroDocumento + QStringLiteral("!"),
                              Qt::red);
            FcontrolaExibicaoMSGExpedicao = 0;
        }
    } catch (const std::exception&) {
        // The file's problem is the layout's: the clerk is told which field, and the send goes on.
        if (!arquivo.isEmpty()) QFile::remove(arquivo);
        dados.close();
        erroFormato();
    }
}

// Queues one e-mail with the file as its attachment. A failure while reading the file or inserting
// is logged and rolled back here without a rethrow, so the remaining addresses are still tried.
void TArquivoExpedicao::registrarNotificacaoExpedicao(const QString& arquivo, const QString& endereco, int empresa,
                                                      const QString& /*numeroDocumento*/, const QString& idNota) {
    db::Query texto(DataBaseName(), QStringLiteral("Q_AutoTextoExpedicao"));
    texto.sql().setLines({
        QStringLiteral("SELECT A.MENSAGEM, A.ASSUNTO, P.REMETENTE_DEFAULT"),
        QStringLiteral("  FROM ZELTA_VEN.PARAMETROS VP, ZELTA.AUTO_TEXTO A, ZELTA.PROCESSO_NOTIFICACAO P"),
        QStringLiteral(" WHERE VP.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        QStringLiteral("   AND A.ID_AUTO_TEXTO = VP.ID_AUTO_TEXTO_EXPED_FAT_EMAIL"),
        QStringLiteral("   AND A.ID_PROCESSO_NOTIFICACAO = 7"),
        QStringLiteral("   AND P.ID_PROCESSO_NOTIFICACAO = A.ID_PROCESSO_NOTIFICACAO"),
    });
    texto.open({{QStringLiteral("CODIGO_EMPRESA"), empresa}});
    // Kept in a member because enviarArquivoExpedicaoEmail reads it after its loop to decide on
    // the closing message. It reflects the latest call.
    vExisteAutoTexto = !texto.eof();
    if (!vExisteAutoTexto) {
        janela_.exibirLog(QStringLiteral("Não foi possível enviar o arquivo da Expedição por E-mail, porque o Auto Texto "
                                         "não foi configurado! Por favor, verifique os Parâmetros Comerciais, aba "
                                         "Faturamento / Arquivo Expedição!"),
                          Qt::red);
        return;
    }
    QString pedido;
    // The order number comes from the window's current Q_Romaneio record, not from the selection
    // being sent. With no record there, the placeholder is replaced by empty text.
    if (janela_.Q_Romaneio.active() && !janela_.Q_Romaneio.eof()) {
        // The second column is tried only when the first does not exist in the query; an empty
        // NUMERO_PEDIDO is used as it is.
        if (auto* f = janela_.Q_Romaneio.findField(QStringLiteral("NUMERO_PEDIDO"))) pedido = f->asString();
        else if (auto* s = janela_.Q_Romaneio.findField(QStringLiteral("SEQUENCIAL_PEDIDO"))) pedido = s->asString();
    }
    QString mensagem = texto.fieldByName("MENSAGEM").asString();
    QString assunto = texto.fieldByName("ASSUNTO").asString();
    mensagem.replace(QStringLiteral("<NUMERO_PEDIDO>"), pedido, Qt::CaseInsensitive);
    assunto.replace(QStringLiteral("<NUMERO_PEDIDO>"), pedido, Qt::CaseInsensitive);
    const QString remetente = texto.fieldByName("REMETENTE_DEFAULT").asString();

    db::Database& base = texto.database();
    try {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(arquivo));
        // Read before the transaction starts, so an unreadable file does not open one.
        const QByteArray conteudo = f.readAll();
        // A transaction that is already open is joined, not nested: the commit or rollback below
        // then also ends the work done earlier in it.
        if (!base.inTransaction()) base.startTransaction();
        // The number is drawn up front because both inserts need it, the notification as its own
        // id and the attachment to point at its notification.
        const double id = ProximoValorSequence(QStringLiteral("ZELTA.SQ_NOTIFICACAO"));
        db::Query ins(DataBaseName());
        ins.sql().setLines({
            QStringLiteral("INSERT INTO ZELTA.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO,"),
            QStringLiteral("  USUARIO_CRIACAO, TIPO, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE,"),
            QStringLiteral("  CODIGO_EMPRESA)"),
            QStringLiteral("VALUES (:ID_NOTIFICACAO, 7, SYSDATE, TRIM(USER), 'E', :REMETENTE, :DESTINATARIO, :ASSUNTO,"),
            QStringLiteral("  :MENSAGEM, 0, 'ZELTA_NFE.NOTA_FISCAL', :CHAVE, :CODIGO_EMPRESA)"),
        });
        ins.paramByName(QStringLiteral("ID_NOTIFICACAO")).setAsFloat(id);
        ins.paramByName(QStringLiteral("REMETENTE")).setAsString(remetente);
        ins.paramByName(QStringLiteral("DESTINATARIO")).setAsString(endereco);
        ins.paramByName(QStringLiteral("ASSUNTO")).setAsString(assunto);
        ins.paramByName(QStringLiteral("MENSAGEM")).setAsString(mensagem);
        ins.paramByName(QStringLiteral("CHAVE")).setAsString(idNota);
        ins.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(empresa);
        ins.execSql();

        db::Query anexo(DataBaseName());
        anexo.sql().setLines({
            QStringLiteral("INSERT INTO ZELTA.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO)"),
            QStringLiteral("VALUES (ZELTA.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :ID_NOTIFICACAO, :ANEXO, :NOME_ARQUIVO)"),
        });
        anexo.paramByName(QStringLiteral("ID_NOTIFICACAO")).setAsFloat(id);
        anexo.paramByName(QStringLiteral("ANEXO")).setAsBlob(conteudo);
        anexo.paramByName(QStringLiteral("NOME_ARQUIVO")).setAsString(QFileInfo(arquivo).fileName());
        anexo.execSql();
        // One commit for both inserts, so a notification is not stored without its attachment.
        base.commit();
    } catch (const std::exception& e) {
        janela_.exibirLog(QStringLiteral("ocorreu um erro e não foi possível gerar na Notificação o Layout da Expedição "
                                         "Verifique: ") +
                              ui::exceptionMessage(e),
                          Qt::red);
        // The failure may have come before a transaction was started, as when the file cannot be
        // opened, hence the test.
        if (base.inTransaction()) base.rollback();
    }
}

// Goes through the selection and, for each recipient with sending switched on and a usable layout,
// hands the layout's fields to gerarArquivoExpedicao. The checks run from client to layout to
// fields, and a record that fails one is skipped without stopping the run.
void TArquivoExpedicao::enviarArquivoExpedicaoEmail(db::Query& selecao) {
    db::Query cliente(DataBaseName(), QStringLiteral("Q_ClienteArquivoExpedicao"));
    cliente.sql().setLines({
        QStringLiteral("SELECT NVL(C.ENVIAR_ARQUIVO_EXPEDICAO_EMAIL, 0) ENVIAR_ARQUIVO_EXPEDICAO_EMAIL,"),
        QStringLiteral("       C.ID_LAYOUT_ARQUIVO_EXP_REC"),
        QStringLiteral("  FROM ZELTA_FIN.CLIENTE C, ZELTA_VEN.ENTIDADE E"),
        QStringLiteral(" WHERE C.ID_ENTIDADE = E.ID_ENTIDADE"),
        QStringLiteral("   AND E.ID_ENTIDADE = :ID_ENTIDADE"),
    });
    // Returns a record only for a layout that cannot be used, so an empty result means it passed.
    // "A" is an inactive layout and "B" an active one that is not marked for shipping; a layout
    // that is both inactive and unmarked reports "A".
    db::Query Q_VerificaLayoutExp(DataBaseName(), QStringLiteral("Q_VerificaLayoutExp"));
    Q_VerificaLayoutExp.sql().setLines({
        QStringLiteral("SELECT DECODE(NVL(L.ATIVO, 0), 0, 'A', 'B') TIPO"),
        QStringLiteral("  FROM ZELTA_VEN.LAYOUT_ARQUIVO_EXP_REC L"),
        QStringLiteral(" WHERE L.ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT"),
        QStringLiteral("   AND (NVL(L.ATIVO, 0) = 0 OR NVL(L.EXPEDICAO, 0) = 0)"),
    });
    db::Query Q_LayoutArquivoCampos(DataBaseName(), QStringLiteral("Q_LayoutArquivoCampos"));
    Q_LayoutArquivoCampos.sql().setLines({
        QStringLiteral("SELECT A.CAMPO, D.DESCRICAO, A.FORMATO"),
        QStringLiteral("  FROM ZELTA_VEN.V_ARQUIVO_EXPEDICAO A, ZELTA_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP D"),
        QStringLiteral(" WHERE D.CAMPO = A.CAMPO"),
        QStringLiteral("   AND A.ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT_ARQUIVO_EXP_REC"),
        QStringLiteral(" ORDER BY A.ORDEM"),
    });

    // Selections may name the same value differently, so a missing column falls back to the
    // alternative name and then to empty text. The fallback depends on the column existing, not on
    // its having a value.
    const auto texto = [&selecao](const char* nome, const char* alternativo = nullptr) {
        if (auto* f = selecao.findField(QLatin1String(nome))) return f->asString();
        if (alternativo)
            if (auto* f = selecao.findField(QLatin1String(alternativo))) return f->asString();
        return QString();
    };
    bool primeira = true;
    for (selecao.first(); !selecao.eof(); selecao.next()) {
        // Reset for each record, so after the loop the flag tells how the last record ended, not
        // whether any earlier one was sent.
        FcontrolaExibicaoMSGExpedicao = 0;
        const double entidade = selecao.fieldByName("ID_ENTIDADE_DEST").asFloat();
        cliente.open({{QStringLiteral("ID_ENTIDADE"), entidade}});
        if (cliente.eof()) continue;
        const int enviar = int(cliente.fieldByName("ENVIAR_ARQUIVO_EXPEDICAO_EMAIL").asInteger());
        const QVariant layout = cliente.fieldByName("ID_LAYOUT_ARQUIVO_EXP_REC").value();
        // The cast to a whole number avoids exponent notation: QString::number on the double
        // 12345678 would give "1.23457e+07".
        const QString nomeLayout = QString::number(qint64(layout.toDouble()));
        const QString nomeEntidade = QString::number(qint64(entidade));

        Q_VerificaLayoutExp.open({{QStringLiteral("ID_LAYOUT"), layout}});
        // This check comes before the sending switch is looked at, so an unusable layout is logged
        // even for a client whose switch is off.
        if (!Q_VerificaLayoutExp.eof()) {
            const QString inicio = QStringLiteral("Arquivo Expedição não enviado porque o Layout ") + nomeLayout +
                                   QStringLiteral(" parametrizado nas Preferências do Cliente ") + nomeEntidade;
            const bool inativo = Q_VerificaLayoutExp.fieldByName("TIPO").asString() == QLatin1String("A");
            janela_.exibirLog(inicio + (inativo ? QStringLiteral(" não está Ativo.") : QStringLiteral(" não é do tipo Expedição.")),
                              Qt::red);
            continue;
        }
        if (enviar != 1) continue;
        // The two opening lines are logged once per run, and only when some client really has
        // sending switched on.
        if (primeira) {
            janela_.exibirLog(QStringLiteral("Configurando Layout Da Expedição para envio de email..."));
            janela_.exibirLog(QStringLiteral("Carregando parâmetros..."));
            primeira = false;
        }
        Q_LayoutArquivoCampos.open({{QStringLiteral("ID_LAYOUT_ARQUIVO_EXP_REC"), layout}});
        // A layout with no fields is skipped here, which keeps sqlDadosLayout from building a
        // query without columns.
        if (Q_LayoutArquivoCampos.eof()) continue;
        gerarArquivoExpedicao(Q_LayoutArquivoCampos, texto("NUMERO_DOCUMENTO"),
                              int(selecao.fieldByName("CODIGO_EMPRESA").asInteger()),
                              texto("NOME_DEST", "DEST_NOME"), layout.toDouble(),
                              selecao.fieldByName("ID_NOTA_FISCAL").asFloat(), entidade);
    }
    // The flag covers the file and the addresses, vExisteAutoTexto the message text; the closing
    // line needs both.
    if (FcontrolaExibicaoMSGExpedicao == 1 && vExisteAutoTexto)
        janela_.exibirLog(QStringLiteral("Envio de email com o Layout da Expedição finalizado."));
}

// Hooks the run into the window's sending steps. A new TArquivoExpedicao is made per call, so no
// flag or field name carries over between runs, and the lambda captures nothing because the window
// is passed in as j.
void InstalaArquivoExpedicao(TF_eDoc& janela) {
    janela.passosEnvioNFe.gerarArquivoExpedicao = [](TF_eDoc& j, db::Query& selecao) {
        TArquivoExpedicao(j).enviarArquivoExpedicaoEmail(selecao);
    };
}

} // namespace zelta
