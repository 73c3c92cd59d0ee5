/*
 * Builds the scripted faults, one factory per shape of fault, filling just the fields that kind
 * needs and leaving the others at the zero or empty defaults of the class.
 */
#include "tools/contract_server/fault.h"

Fault Fault::with_status(int status, const QJsonObject& extra)
{
    Fault fault;
    fault.kind = Kind::status;
    fault.status = status;
    fault.extra = extra;
    return fault;
}

Fault Fault::of(Kind kind)
{
    Fault fault;
    fault.kind = kind;
    return fault;
}

Fault Fault::delayed(int ms)
{
    Fault fault = of(Kind::delay_reply);
    fault.delay_ms = ms;
    return fault;
}

Fault Fault::padded_gzip(qint64 inflated_size)
{
    Fault fault = of(Kind::gzip_padded);
    fault.size = inflated_size;
    return fault;
}

Fault Fault::set_cookie(const QByteArray& raw_value)
{
    Fault fault = of(Kind::raw_set_cookie);
    fault.text = raw_value;
    return fault;
}

Fault Fault::encoding(const QByteArray& name)
{
    Fault fault = of(Kind::foreign_encoding);
    fault.text = name;
    return fault;
}

Fault Fault::body(const QJsonObject& replacement)
{
    // The new body travels in `extra`, the same field that with_status uses for additions to its
    // error.
    Fault fault = of(Kind::replace_body);
    fault.extra = replacement;
    return fault;
}
