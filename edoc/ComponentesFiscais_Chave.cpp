#include "edoc/ComponentesFiscais_Chave.h"

#include "edoc/ComponentesFiscais.h"
#include "edoc/ComponentesFiscais_Xml.h"
#include "frame/U_DocumentoPessoa.h"

#include "platform/core/CheckDigit.h"
#include "platform/core/Exception.h"

#include <QRegularExpression>

namespace zelta::componentes {

namespace {

bool chaveBemFormada(const QString& chave) {
    static const QRegularExpression formato(QStringLiteral("^[0-9]{44}$"));
    return formato.match(chave).hasMatch();
}

bool digitoConfere(const QString& chave) {
    return QChar(u'0' + core::digitoModulo11(QStringView(chave).left(43))) == chave.at(43);
}

QString textoEm(const QDomElement& inf, const char* grupo, const char* campo) {
    return inf.firstChildElement(QLatin1String(grupo)).firstChildElement(QLatin1String(campo)).text().trimmed();
}

void junta(const QDomElement& raiz, const QString& pai, const QString& tag, QList<QDomElement>& achados) {
    for (QDomElement e = raiz.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (nomeLocal(e) == tag && nomeLocal(raiz) == pai) achados << e;
        junta(e, pai, tag, achados);
    }
}

} // namespace

QString campoImpossivelDaChave(const QString& chave) {
    if (ufCodigoIBGE(chave.left(2)).isEmpty())
        return QStringLiteral("código de UF %1 na chave não é de nenhum estado").arg(chave.left(2));
    const int mes = chave.mid(4, 2).toInt();
    if (mes < 1 || mes > 12) return QStringLiteral("mês de emissão %1 na chave não existe").arg(chave.mid(4, 2));
    // The issuer's CNPJ, or a person's CPF after three zeros; a run of one digit passes both rules but is nobody's.
    const QString documento = chave.mid(6, 14);
    const bool repetido = documento.count(documento.at(0)) == documento.size() ||
                          (documento.startsWith(QLatin1String("000")) &&
                           documento.mid(3).count(documento.at(3)) == 11);
    if (repetido || !(DocumentoCNPJValido(documento) ||
                      (documento.startsWith(QLatin1String("000")) && DocumentoCPFValido(documento.mid(3)))))
        return QStringLiteral("CNPJ/CPF do emitente %1 na chave com dígitos inválidos").arg(documento);
    return {};
}

void confereChavePropria(const QDomElement& inf, const QString& chave, const QString& com, const QString& em,
                         const char* numero, const char* codigo) {
    const auto erro = [&](const QString& motivo) {
        return Exception(QStringLiteral("Chave de acesso %1 não confere com %2: %3.").arg(chave, com, motivo));
    };
    if (!chaveBemFormada(chave)) throw erro(QStringLiteral("a chave deve ter 44 dígitos"));
    if (!digitoConfere(chave)) throw erro(QStringLiteral("dígito verificador inválido"));
    const QString dhEmi = textoEm(inf, "ide", "dhEmi");
    QString emitente = textoEm(inf, "emit", "CNPJ");
    if (emitente.isEmpty()) emitente = textoEm(inf, "emit", "CPF");
    const struct {
        QString nome;
        QString valor;
        int inicio, tamanho;
    } campos[] = {
        {QStringLiteral("cUF"), textoEm(inf, "ide", "cUF"), 0, 2},
        {QStringLiteral("ano e mês de emissão"), dhEmi.size() >= 7 ? dhEmi.mid(2, 2) + dhEmi.mid(5, 2) : QString(), 2,
         4},
        {QStringLiteral("CNPJ do emitente"), emitente, 6, 14},
        {QStringLiteral("modelo"), textoEm(inf, "ide", "mod"), 20, 2},
        {QStringLiteral("série"), textoEm(inf, "ide", "serie"), 22, 3},
        {QStringLiteral("número"), textoEm(inf, "ide", numero), 25, 9},
        {QStringLiteral("forma de emissão"), textoEm(inf, "ide", "tpEmis"), 34, 1},
        {QStringLiteral("código numérico (%1)").arg(QLatin1String(codigo)), textoEm(inf, "ide", codigo), 35, 8},
        {QStringLiteral("dígito (cDV)"), textoEm(inf, "ide", "cDV"), 43, 1},
    };
    for (const auto& c : campos) {
        if (c.valor.isEmpty()) continue;
        if (c.valor.rightJustified(c.tamanho, u'0') != chave.mid(c.inicio, c.tamanho))
            throw erro(
                QStringLiteral("%1 %2 %3, %4 na chave").arg(c.nome, c.valor, em, chave.mid(c.inicio, c.tamanho)));
    }
}

void confereChavesReferenciadas(const QDomElement& inf, const QList<TChaveReferenciada>& referencias,
                                const QString& documento) {
    for (const TChaveReferenciada& r : referencias) {
        QList<QDomElement> achados;
        junta(inf, QLatin1String(r.pai), QLatin1String(r.tag), achados);
        for (const QDomElement& e : achados) {
            const QString chave = e.text().trimmed();
            const auto erro = [&](const QString& motivo) {
                return Exception(QStringLiteral("Chave de acesso %1 (%2, %3/%4) %5 inválida: %6.")
                                     .arg(chave, QString::fromUtf8(r.oQue), QLatin1String(r.pai), QLatin1String(r.tag),
                                          documento, motivo));
            };
            if (!chaveBemFormada(chave)) throw erro(QStringLiteral("a chave deve ter 44 dígitos"));
            if (!digitoConfere(chave)) throw erro(QStringLiteral("dígito verificador inválido"));
            if (const QString campo = campoImpossivelDaChave(chave); !campo.isEmpty()) throw erro(campo);
            if (!r.modelos.contains(chave.mid(20, 2)))
                throw erro(QStringLiteral("modelo %1 na chave, esperado %2")
                               .arg(chave.mid(20, 2), r.modelos.join(QStringLiteral(" ou "))));
        }
    }
}

} // namespace zelta::componentes
